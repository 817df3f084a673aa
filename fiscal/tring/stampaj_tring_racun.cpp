#include "fiscal/tring/stampaj_tring_racun.h"

#include "core/fault_point.h"

namespace velmora::fiscal::tring {

namespace {

void upisiBroj(db::Connection& prodaja, int dokumentId, int broj) {
    prodaja.execute("update dokument set fracbr=" + std::to_string(broj) +
                    " where id=" + std::to_string(dokumentId));
}

// An earlier confirmed receipt: a sale gets its number into the document (a crash may have
// come between the answer and the document); a refund is not repeated.
bool vecPotvrdjen(db::Connection& prodaja, const FiskalniRacun& racun, const ZapisDnevnika& z,
                  Prompt& prompt) {
    if (racun.povrat) {
        prompt.message("Ova reklamacija je već fiskalno vraćena isječkom broj " +
                       std::to_string(z.brojRacuna) + "; povrat se ne štampa ponovo!");
        return false;
    }
    upisiBroj(prodaja, racun.dokumentId, z.brojRacuna);
    prompt.message("Fiskalni isječak za ovu fakturu je već odštampan (broj " + std::to_string(z.brojRacuna) +
                   "); broj je upisan u dokument.");
    return true;
}

} // namespace

bool stampajTringRacun(db::Connection& prodaja, int dokumentId, const VrsteDokumenata& vrste,
                       TringUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    PripremaRacuna priprema = pripremiRacun(prodaja, dokumentId, vrste);
    if (!priprema.racun) {
        prompt.message(priprema.poruka);
        return false;
    }
    const FiskalniRacun& racun = *priprema.racun;
    const std::string vrsta = racun.povrat ? "povrat" : "racun";
    for (ZapisDnevnika& z : dnevnik.zapisi(dokumentId, vrsta)) {
        if (z.ishod == ishod::potvrdjeno && z.brojRacuna > 0) return vecPotvrdjen(prodaja, racun, z, prompt);
        if (z.ishod == ishod::potvrdjeno || z.ishod == ishod::odstampano) {
            prompt.message(
                std::string(racun.povrat ? "Ova reklamacija je već fiskalno vraćena"
                                         : "Fiskalni isječak ovog dokumenta je već odštampan") +
                ", ali broj isječka nije poznat. Upišite ga u dokument s trake fiskalnog uređaja.");
            return false;
        }
        if (!z.neizvjestan()) continue;
        // The answer may still lie in the answer folder: the program died after it came.
        if (std::optional<TringOdgovor> o = uredjaj.zatecenOdgovor(z.datoteka);
            o && o->ok() && o->brojZahtjeva == z.brojZahtjeva && o->brojFiskalnogRacuna()) {
            if (std::optional<int> broj = brojRacuna(*o->brojFiskalnogRacuna())) {
                dnevnik.upisiOdgovor(z.id, ishod::potvrdjeno, "", *broj);
                z.brojRacuna = *broj;
                return vecPotvrdjen(prodaja, racun, z, prompt);
            }
        }
        if (prompt.question("Fiskalni uređaj nije potvrdio isječak ovog dokumenta poslan " + z.poslano +
                            ". Da li je taj isječak odštampan?")) {
            dnevnik.upisiIshod(z.id, ishod::odstampano);
            prompt.message(
                "Isječak se ne štampa ponovo. Upišite u dokument broj isječka s trake fiskalnog uređaja.");
            return false;
        }
        dnevnik.upisiIshod(z.id, ishod::nijeOdstampano);
    }

    if (racun.povrat) {
        TringZahtjev novac = zahtjevUnosaNovca(racun.placanje());
        int id =
            dnevnik.upisiZahtjev(dokumentId, "unos_novca", novac.datoteka, novac.brojZahtjeva, novac.tekst);
        bool uneseno = uredjaj.unosNovca(racun.placanje());
        dnevnik.upisiIshod(id, uneseno ? ishod::potvrdjeno : ishod::greska);
        if (!uneseno) prompt.message("Neuspio unos novca u fiskalni uređaj!");
    }
    TringZahtjev zahtjev = zahtjevRacuna(racun);
    int id = dnevnik.upisiZahtjev(dokumentId, vrsta, zahtjev.datoteka, zahtjev.brojZahtjeva, zahtjev.tekst);
    RezultatRacuna r = uredjaj.posaljiRacun(racun);
    faultPoint("fiskal-odgovor-primljen");
    std::optional<int> broj = racun.povrat ? r.brojPovrata : r.brojRacuna;
    const char* kraj = r.potvrdjen ? (r.neispravanBroj.empty() ? ishod::potvrdjeno : ishod::neispravanBroj)
                       : r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska
                       : r.razmjena.zahtjevPovucen                   ? ishod::povuceno
                                                                     : ishod::bezOdgovora;
    {
        // The journal's answer and the document's number are stored together.
        db::Transaction zapis(prodaja);
        dnevnik.upisiOdgovor(id, kraj, r.razmjena.odgovorBajtovi, broj.value_or(0));
        faultPoint("fiskal-odgovor-upisan");
        if (r.potvrdjen && !racun.povrat && broj) upisiBroj(prodaja, dokumentId, *broj);
        zapis.commit();
    }
    if (!r.potvrdjen) {
        prompt.message("Štampanje isječka nije uspjelo!");
        return false;
    }
    return true;
}

} // namespace velmora::fiscal::tring
