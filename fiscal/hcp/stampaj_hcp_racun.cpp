#include "fiscal/hcp/stampaj_hcp_racun.h"

#include "core/fault_point.h"

namespace velmora::fiscal::hcp {

namespace {

void upisiBroj(db::Connection& prodaja, int dokumentId, int broj) {
    prodaja.execute("update dokument set fracbr=" + std::to_string(broj) +
                    " where id=" + std::to_string(dokumentId));
}

// Settles the document's earlier receipts; true when a new receipt may be sent.
bool raniji(db::Connection& prodaja, const FiskalniRacun& racun, FiskalniDnevnik& dnevnik, Prompt& prompt,
            bool& ishodStampe) {
    ishodStampe = false;
    for (ZapisDnevnika& z : dnevnik.zapisi(racun.dokumentId, racun.povrat ? "povrat" : "racun")) {
        if (z.ishod == ishod::potvrdjeno && z.brojRacuna > 0) {
            if (racun.povrat) {
                prompt.message("Ova reklamacija je već fiskalno vraćena isječkom broj " +
                               std::to_string(z.brojRacuna) + "; povrat se ne štampa ponovo!");
                return false;
            }
            upisiBroj(prodaja, racun.dokumentId, z.brojRacuna);
            prompt.message("Fiskalni isječak za ovu fakturu je već odštampan (broj " +
                           std::to_string(z.brojRacuna) + "); broj je upisan u dokument.");
            ishodStampe = true;
            return false;
        }
        if (z.ishod == ishod::odstampano) {
            prompt.message(
                std::string(racun.povrat ? "Ova reklamacija je već fiskalno vraćena"
                                         : "Fiskalni isječak ovog dokumenta je već odštampan") +
                ", ali broj isječka nije poznat. Upišite ga u dokument s trake fiskalnog uređaja.");
            return false;
        }
        if (!z.neizvjestan()) continue;
        if (prompt.question(
                "PAŽNJA! IZUZETNO VAŽNO JE DA TAČNO ODGOVORITE:\n\r Fiskalni uređaj nije potvrdio "
                "isječak ovog dokumenta poslan " +
                z.poslano + ". Da li je račun ipak uredno odštampan?")) {
            dnevnik.upisiIshod(z.id, ishod::odstampano);
            prompt.message(
                "Račun neće biti ponovo štampan. Upišite u dokument broj isječka s trake fiskalnog "
                "uređaja.");
            return false;
        }
        dnevnik.upisiIshod(z.id, ishod::nijeOdstampano);
    }
    return true;
}

} // namespace

bool stampajHcpRacun(db::Connection& prodaja, int dokumentId, const VrsteDokumenata& vrste,
                     HcpUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    PripremaRacuna priprema = pripremiRacun(prodaja, dokumentId, vrste);
    if (!priprema.racun) {
        prompt.message(priprema.poruka);
        return false;
    }
    const FiskalniRacun& racun = *priprema.racun;
    bool ishodStampe = false;
    if (!raniji(prodaja, racun, dnevnik, prompt, ishodStampe)) return ishodStampe;
    const HcpRacun hcpRacun = procitajHcpRacun(prodaja, racun);

    if (racun.povrat) {
        const KomandniFajl novac = komandaUnosaNovca(racun.placanje());
        int id =
            dnevnik.upisiZahtjev(dokumentId, "unos_novca", novac.imeFajla(), novac.broj, novac.bajtovi());
        bool uneseno = uredjaj.unosNovca(racun.placanje());
        dnevnik.upisiIshod(id, uneseno ? ishod::potvrdjeno : ishod::greska);
        if (!uneseno)
            prompt.message("Neuspješan unos novca u fiskalni uređaj!\n\r Ako ne prođe štampa isječka za "
                           "reklamaciju računa pokušajte ponovo ili zovite servis.");
    }
    const Dijalog d = uredjaj.dijalog(hcpRacun);
    // The journal keeps every file of the dialogue, one after the other.
    std::string zahtjev;
    std::string datoteka;
    for (const KorakDijaloga& k : d.koraci) {
        zahtjev += k.fajl.bajtovi();
        if (k.fajl.vrsta == VrstaFajla::receipt) datoteka = k.fajl.imeFajla();
    }
    const std::string broj = brojFajla(dokumentId);
    int id = dnevnik.upisiZahtjev(dokumentId, racun.povrat ? "povrat" : "racun", datoteka, broj, zahtjev);
    RezultatRacuna r = uredjaj.posaljiDijalog(hcpRacun, d);
    faultPoint("fiskal-odgovor-primljen");
    std::optional<int> dobijen = racun.povrat ? r.brojPovrata : r.brojRacuna;
    // Before the receipt file went out nothing was printed; after it, a missing answer leaves
    // the receipt unsettled and a missing number makes it one printed with an unknown number.
    const char* kraj = r.potvrdjen ? (dobijen ? ishod::potvrdjeno : ishod::neispravanBroj)
                       : !r.poslanRacun
                           ? (r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska : ishod::povuceno)
                       : r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska
                                                                     : ishod::bezOdgovora;
    {
        db::Transaction zapis(prodaja);
        dnevnik.upisiOdgovor(id, kraj,
                             r.razmjena.datotekaGreske.empty() ? r.stanjeBajtovi : r.razmjena.datotekaGreske,
                             dobijen.value_or(0));
        faultPoint("fiskal-odgovor-upisan");
        if (r.potvrdjen && !racun.povrat && dobijen) upisiBroj(prodaja, dokumentId, *dobijen);
        zapis.commit();
    }
    if (!r.potvrdjen) {
        prompt.message("Račun nije ažuriran!");
        return false;
    }
    return true;
}

} // namespace velmora::fiscal::hcp
