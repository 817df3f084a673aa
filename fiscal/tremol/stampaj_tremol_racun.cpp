#include "fiscal/tremol/stampaj_tremol_racun.h"

#include "core/fault_point.h"

#include <cmath>

namespace velmora::fiscal::tremol {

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

std::optional<int> zatecenBroj(const TremolUredjaj& uredjaj, int dokumentId) {
    std::optional<TremolOdgovor> o = uredjaj.zatecenOdgovor(std::to_string(dokumentId));
    if (!o || !o->uspjeh() || o->brojRacuna.empty() || o->brojRacuna.size() > 8 ||
        o->brojRacuna.find_first_not_of("0123456789") != std::string::npos || std::stoi(o->brojRacuna) == 0)
        return std::nullopt;
    return std::stoi(o->brojRacuna);
}

// Settles the document's earlier requests; true when a new receipt may be sent.
bool raniji(db::Connection& prodaja, const FiskalniRacun& racun, TremolUredjaj& uredjaj,
            FiskalniDnevnik& dnevnik, Prompt& prompt, bool& ishodStampe) {
    ishodStampe = false;
    for (ZapisDnevnika& z : dnevnik.zapisi(racun.dokumentId, racun.povrat ? "povrat" : "racun")) {
        if (z.ishod == ishod::potvrdjeno && z.brojRacuna > 0) {
            ishodStampe = vecPotvrdjen(prodaja, racun, z.brojRacuna, prompt);
            return false;
        }
        const bool odstampan = z.ishod == ishod::potvrdjeno || z.ishod == ishod::odstampano;
        if (!odstampan && !z.neizvjestan()) continue;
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

bool stampajTremolRacun(db::Connection& prodaja, int dokumentId, const VrsteDokumenata& vrste,
                        TremolUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    PripremaRacuna priprema = pripremiRacun(prodaja, dokumentId, vrste);
    if (!priprema.racun) {
        prompt.message(priprema.poruka);
        return false;
    }
    const FiskalniRacun& racun = *priprema.racun;
    bool ishodStampe = false;
    if (!raniji(prodaja, racun, uredjaj, dnevnik, prompt, ishodStampe)) return ishodStampe;
    const TremolRacun tremolRacun = procitajTremolRacun(prodaja, racun);

    if (racun.povrat) {
        const double iznos = std::fabs(racun.placanje());
        TremolKomanda novac = komandaGotovine(iznos);
        int id = dnevnik.upisiZahtjev(dokumentId, "unos_novca", imeZahtjeva("0"), "0", novac.bajtovi());
        bool uneseno = uredjaj.unosNovca(iznos);
        dnevnik.upisiIshod(id, uneseno ? ishod::potvrdjeno : ishod::greska);
        if (!uneseno)
            prompt.message("Neuspješan unos novca u fiskalni uređaj!\n\r Ako ne prođe štampa isječka za "
                           "reklamaciju računa pokušajte ponovo ili zovite servis.");
    }
    const std::string vrsta = racun.povrat ? "povrat" : "racun";
    const std::string broj = std::to_string(dokumentId);
    int id = dnevnik.upisiZahtjev(dokumentId, vrsta, imeZahtjeva(broj), broj,
                                  komandaRacuna(tremolRacun, uredjaj.operater()).bajtovi());
    RezultatRacuna r = uredjaj.posaljiRacun(tremolRacun);
    faultPoint("fiskal-odgovor-primljen");
    std::optional<int> dobijen = racun.povrat ? r.brojPovrata : r.brojRacuna;
    const char* kraj = r.potvrdjen ? (r.neispravanBroj.empty() ? ishod::potvrdjeno : ishod::neispravanBroj)
                       : r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska
                       : r.razmjena.zahtjevPovucen                   ? ishod::povuceno
                                                                     : ishod::bezOdgovora;
    {
        db::Transaction zapis(prodaja);
        dnevnik.upisiOdgovor(id, kraj, r.razmjena.odgovorBajtovi, dobijen.value_or(0));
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

} // namespace velmora::fiscal::tremol
