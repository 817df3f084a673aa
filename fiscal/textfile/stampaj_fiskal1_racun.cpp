#include "fiscal/textfile/stampaj_fiskal1_racun.h"

#include "core/fault_point.h"

namespace velmora::fiscal::textfile {

namespace {

void upisiBroj(db::Connection& prodaja, int dokumentId, int broj) {
    prodaja.execute("update dokument set fracbr=" + std::to_string(broj) +
                    " where id=" + std::to_string(dokumentId));
}

bool vecPotvrdjen(db::Connection& prodaja, const FiskalniRacun& racun, int broj, Prompt& prompt) {
    if (racun.povrat) {
        prompt.message("Ova reklamacija je već fiskalno vraćena isječkom broj " + std::to_string(broj) +
                       "; povrat se ne štampa ponovo!");
        return false;
    }
    upisiBroj(prodaja, racun.dokumentId, broj);
    prompt.message("Fiskalni isječak za ovu fakturu je već odštampan (broj " + std::to_string(broj) +
                   "); broj je upisan u dokument.");
    return true;
}

// The receipt number of an answer the service left for this document, when it is whole.
std::optional<int> zatecenBroj(const Fiskal1Uredjaj& uredjaj, int dokumentId) {
    std::optional<std::string> odgovor = uredjaj.zatecenOdgovor(imeRacuna(dokumentId));
    if (!odgovor) return std::nullopt;
    std::optional<std::string> tekst = brojIzOdgovora(*odgovor);
    if (!tekst || tekst->empty() || tekst->find_first_not_of("0123456789") != std::string::npos ||
        tekst->size() > 8 || std::stoi(*tekst) == 0)
        return std::nullopt;
    return std::stoi(*tekst);
}

// Settles the earlier commands of the document. True when a new receipt may be sent;
// otherwise `ishod` is what stampajFiskal1Racun returns.
bool raniji(db::Connection& prodaja, const FiskalniRacun& racun, Fiskal1Uredjaj& uredjaj,
            FiskalniDnevnik& dnevnik, Prompt& prompt, bool& ishodStampe) {
    ishodStampe = false;
    const std::string vrsta = racun.povrat ? "povrat" : "racun";
    for (ZapisDnevnika& z : dnevnik.zapisi(racun.dokumentId, vrsta)) {
        if (z.ishod == ishod::potvrdjeno && z.brojRacuna > 0) {
            ishodStampe = vecPotvrdjen(prodaja, racun, z.brojRacuna, prompt);
            return false;
        }
        const bool odstampan = z.ishod == ishod::potvrdjeno || z.ishod == ishod::odstampano;
        if (!odstampan && !z.neizvjestan()) continue;
        // The answer may lie in "Printed": the program died after it came, or it was busy.
        if (std::optional<int> broj = zatecenBroj(uredjaj, racun.dokumentId)) {
            dnevnik.upisiOdgovor(z.id, ishod::potvrdjeno, "", *broj);
            ishodStampe = vecPotvrdjen(prodaja, racun, *broj, prompt);
            return false;
        }
        if (odstampan) {
            prompt.message(
                std::string(racun.povrat ? "Ova reklamacija je već fiskalno vraćena"
                                         : "Fiskalni isječak ovog dokumenta je već odštampan") +
                ", ali broj isječka nije poznat. Upišite ga u dokument s trake fiskalnog uređaja.");
            return false;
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
    return true;
}

} // namespace

bool stampajFiskal1Racun(db::Connection& prodaja, int dokumentId, const VrsteDokumenata& vrste,
                         Fiskal1Uredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    PripremaRacuna priprema = pripremiRacun(prodaja, dokumentId, vrste);
    if (!priprema.racun) {
        prompt.message(priprema.poruka);
        return false;
    }
    const FiskalniRacun& racun = *priprema.racun;
    bool ishodStampe = false;
    if (!raniji(prodaja, racun, uredjaj, dnevnik, prompt, ishodStampe)) return ishodStampe;

    const std::string vrsta = racun.povrat ? "povrat" : "racun";
    const std::string ime = imeRacuna(dokumentId);
    TekstualnaKomanda komanda = uredjaj.komandaRacuna(racun);
    int id = dnevnik.upisiZahtjev(dokumentId, vrsta, ime + ".INP", ime, komanda.tekst());
    RezultatRacuna r = uredjaj.posaljiRacun(racun, komanda);
    faultPoint("fiskal-odgovor-primljen");
    std::optional<int> broj = racun.povrat ? r.brojPovrata : r.brojRacuna;
    const char* kraj = r.potvrdjen ? (r.neispravanBroj.empty() ? ishod::potvrdjeno : ishod::neispravanBroj)
                       : r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska
                       : r.razmjena.zahtjevPovucen                   ? ishod::povuceno
                                                                     : ishod::bezOdgovora;
    {
        // The journal's answer and the document's number are stored together; a receipt
        // whose number is unknown keeps the document's number as it was.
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

} // namespace velmora::fiscal::textfile
