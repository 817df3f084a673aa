/*
 * Runs each exchange with the Tring service through its folders. razmijeni clears any old answer
 * and writes the request. It then alternates reading the answer file with a timed waiting message
 * until a readable answer to this request arrives or the user gives up. The receipt, deposit,
 * login and report methods build their requests, call razmijeni (login and reports through the
 * journal) and turn the outcome into a result or a message from prikaziGresku.
 */
#include "fiscal/tring/tring_uredjaj.h"

#include "fiscal/device_file.h"
#include "fiscal/device_folder.h"
#include "fiscal/zapis_zahtjeva.h"

#include <stdexcept>
#include <system_error>

namespace velmora::fiscal::tring {

namespace {

constexpr const char* kNeUpisuje = "Ne mogu upisati zahtjev fiskalnom uređaju";

// The waiting text, the no-answer text and the step passed with the waiting text; receipts,
// deposits and login use 6, the three reports use 20.
struct Tekstovi {
    const char* cekanje;
    const char* nedostupan;
    int korak;
};

Tekstovi tekstovi(VrstaRazmjene v) {
    switch (v) {
    case VrstaRazmjene::racun:
        return {"DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA ŠTAMPANJE RAČUNA!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE ŠTAMPANJE RAČUNA IZVRŠENO!", 6};
    case VrstaRazmjene::unosNovca:
        return {"DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA UNOS NOVCA!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE UNOS NOVCA IZVRŠEN!", 6};
    case VrstaRazmjene::prijava:
        return {"VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA INICIJALIZACIJU!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE LOGIRANJE IZVRŠENO!", 6};
    case VrstaRazmjene::dnevni:
        return {"DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA ISPIS DNEVNOG IZVJEŠTAJA!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE ISPIS DNEVNOG IZVJEŠTAJA IZVRŠEN!", 20};
    case VrstaRazmjene::periodicni:
        return {"DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA ISPIS PERIODIČNOG IZVJEŠTAJA!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE ISPIS PERIODIČNOG IZVJEŠTAJA IZVRŠEN!", 20};
    case VrstaRazmjene::presjek:
        return {"DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA ISPIS PRESJEKA STANJA!",
                "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE ISPIS PRESJEKA STANJA IZVRŠEN!", 20};
    }
    // Reached only for a value outside the enumerators; it also keeps the function from ending
    // without a return.
    throw std::logic_error("nepoznata vrsta razmjene");
}

} // namespace

Razmjena TringUredjaj::razmijeni(const TringZahtjev& zahtjev, VrstaRazmjene vrsta) {
    const Tekstovi t = tekstovi(vrsta);
    Razmjena r;
    std::filesystem::path komanda, odgovor;
    // Any exception from building the paths, removing the old answer or writing the request lands
    // in the catch below, and the outcome stays bezOdgovora.
    try {
        komanda = deviceFile(folderi_.komande, {zahtjev.datoteka});
        odgovor = deviceFile(folderi_.odgovori, {zahtjev.datoteka});
        // An old answer that cannot be removed could be taken for this one: stop instead.
        std::filesystem::remove(odgovor);
        writeDeviceFile(komanda, zahtjev.bajtovi, kNeUpisuje);
    } catch (const std::exception& e) {
        // Nothing reached the device.
        r.greskaUpisa = e.what();
        r.zahtjevPovucen = true;
        return r;
    }
    // The result of this first message is not checked, so the answer folder is always read at
    // least once before the user can give up.
    cekanje_.prikazi(t.cekanje, savjetCekanja, t.korak);
    for (;;) {
        if (std::optional<std::string> bajtovi = readDeviceFile(odgovor)) {
            TringOdgovor o = procitajOdgovor(*bajtovi);
            // A half-written file is noted and the loop goes on, since the same name may hold the
            // whole answer on a later pass.
            if (!o.procitan()) {
                r.odbaceno.push_back(o.neispravan);
            } else if (!zahtjev.brojZahtjeva.empty() && o.brojZahtjeva != zahtjev.brojZahtjeva) {
                r.odbaceno.push_back("odgovor na zahtjev broj " + o.brojZahtjeva + ", a čeka se " +
                                     zahtjev.brojZahtjeva);
            } else {
                // Reached for a readable answer whose request number matches, or for any readable
                // answer when the request has no number; only "OK" counts as confirmed.
                r.odgovor = std::move(o);
                r.odgovorBajtovi = std::move(*bajtovi);
                r.ishod = r.odgovor.ok() ? Razmjena::Ishod::potvrdjeno : Razmjena::Ishod::greska;
                return r;
            }
        }
        if (!cekanje_.prikazi(t.nedostupan, "Možete malo sačekati do automatskog ponovnog pokušaja ili...",
                              20)) {
            // Giving up: a request the service has not taken yet is taken back.
            std::error_code ec;
            // remove returns true only when the file was still there to delete. False means the
            // service already took it or it could not be removed, so the device may still act on
            // it.
            r.zahtjevPovucen = std::filesystem::remove(komanda, ec);
            r.ishod = Razmjena::Ishod::bezOdgovora;
            return r;
        }
    }
}

// Only one explanation is shown, chosen in order: a write failure, then no answer, then the answer
// names. A greska answer with no names to list, or with sOdgovorima off, shows just "GREŠKA!".
void TringUredjaj::prikaziGresku(const Razmjena& r, bool sOdgovorima) {
    std::string poruka = "GREŠKA!";
    if (!r.greskaUpisa.empty()) {
        poruka += " Zahtjev nije upisan u folder fiskalnog uređaja: " + r.greskaUpisa;
    } else if (r.ishod == Razmjena::Ishod::bezOdgovora) {
        poruka += " Fiskalni uređaj nije odgovorio.";
        if (!r.odbaceno.empty()) poruka += " Neispravan odgovor: " + r.odbaceno.back() + ".";
        poruka += r.zahtjevPovucen ? " Zahtjev je povučen prije nego što ga je uređaj preuzeo."
                                   : " Uređaj je zahtjev preuzeo: provjerite na uređaju da li je izvršen!";
    } else if (sOdgovorima && !r.odgovor.odgovori.empty()) {
        poruka += " Odgovori printera:";
        // Only the names are listed, each on its own line; the values are left out.
        for (const auto& [naziv, vrijednost] : r.odgovor.odgovori)
            poruka += "\n\r" + naziv;
    }
    prompt_.message(poruka);
}

// The answer is parsed but neither matched to a request number nor checked for OK; callers do
// both, as zatecenBroj does.
std::optional<TringOdgovor> TringUredjaj::zatecenOdgovor(const std::string& datoteka) const {
    if (std::optional<std::string> bajtovi = readDeviceFile(deviceFile(folderi_.odgovori, {datoteka})))
        return procitajOdgovor(*bajtovi);
    return std::nullopt;
}

RezultatRacuna TringUredjaj::stampajRacun(const FiskalniRacun& racun) {
    // A failed deposit is reported, but the receipt is still sent.
    if (racun.povrat && !unosNovca(racun.placanje()))
        prompt_.message("Neuspio unos novca u fiskalni uređaj!");
    return posaljiRacun(racun);
}

RezultatRacuna TringUredjaj::posaljiRacun(const FiskalniRacun& racun) {
    RezultatRacuna rezultat;
    rezultat.razmjena = razmijeni(zahtjevRacuna(racun), VrstaRazmjene::racun);
    if (rezultat.razmjena.ishod != Razmjena::Ishod::potvrdjeno) {
        prikaziGresku(rezultat.razmjena, true);
        return rezultat;
    }
    rezultat.potvrdjen = true;
    // A confirmed answer without a receipt number leaves both numbers empty while potvrdjen stays
    // true.
    if (std::optional<std::string> tekst = rezultat.razmjena.odgovor.brojFiskalnogRacuna()) {
        std::optional<int> broj = brojRacuna(*tekst);
        if (!broj) {
            rezultat.neispravanBroj = *tekst;
            prompt_.message(
                "Fiskalni uređaj je potvrdio isječak, ali je vratio neispravan broj računa \"" + *tekst +
                "\". Provjerite na uređaju broj odštampanog isječka prije bilo kakvog ponovnog štampanja!");
        } else if (racun.povrat) {
            rezultat.brojPovrata = broj;
        } else {
            rezultat.brojRacuna = broj;
        }
    }
    return rezultat;
}

bool TringUredjaj::unosNovca(double iznos) {
    Razmjena r = razmijeni(zahtjevUnosaNovca(iznos), VrstaRazmjene::unosNovca);
    if (r.ishod == Razmjena::Ishod::potvrdjeno) return true;
    prikaziGresku(r, false);
    return false;
}

Razmjena TringUredjaj::razmijeniUzDnevnik(const TringZahtjev& zahtjev, VrstaRazmjene vrsta,
                                          const char* vrstaZapisa) {
    // The record is opened before the exchange. zavrsi runs for every outcome razmijeni returns,
    // with whether it was confirmed and the answer bytes.
    ZapisZahtjeva zapis(dnevnik_, vrstaZapisa, zahtjev.datoteka, zahtjev.brojZahtjeva, zahtjev.tekst);
    Razmjena r = razmijeni(zahtjev, vrsta);
    zapis.zavrsi(ishodZahtjeva(r, r.ishod == Razmjena::Ishod::potvrdjeno), r.odgovorBajtovi);
    return r;
}

bool TringUredjaj::prijavaOperatora(const std::string& operatorId, const std::string& lozinka) {
    Razmjena r =
        razmijeniUzDnevnik(zahtjevPrijaveOperatora(operatorId, lozinka), VrstaRazmjene::prijava, "prijava");
    if (r.ishod == Razmjena::Ishod::potvrdjeno) return true;
    prikaziGresku(r, true);
    return false;
}

bool TringUredjaj::izvjestaj(const TringZahtjev& zahtjev, VrstaRazmjene vrsta) {
    // Any kind other than dnevni and presjek is journalled as "periodicni"; only the three report
    // kinds reach this method.
    const char* vrstaZapisa = vrsta == VrstaRazmjene::dnevni    ? "dnevni"
                              : vrsta == VrstaRazmjene::presjek ? "presjek"
                                                                : "periodicni";
    Razmjena r = razmijeniUzDnevnik(zahtjev, vrsta, vrstaZapisa);
    if (r.ishod == Razmjena::Ishod::potvrdjeno) return true;
    prikaziGresku(r, false);
    prompt_.message("Neuspješna komanda!");
    return false;
}

bool TringUredjaj::dnevniIzvjestaj(int brojStavki) {
    // Declining returns false and sends nothing, the same result the caller gets for a failed
    // report.
    if (!prompt_.question("Ovaj izvještaj \"nulira\" vrijednosti!  Želite li nastaviti?")) return false;
    return izvjestaj(zahtjevDnevnogIzvjestaja(brojStavki), VrstaRazmjene::dnevni);
}

bool TringUredjaj::presjekStanja(int brojStavki) {
    return izvjestaj(zahtjevPresjekaStanja(brojStavki), VrstaRazmjene::presjek);
}

bool TringUredjaj::periodicniIzvjestaj(int brojStavki, const Datum& od, const Datum& do_) {
    return izvjestaj(zahtjevPeriodicnogIzvjestaja(brojStavki, od, do_), VrstaRazmjene::periodicni);
}

} // namespace velmora::fiscal::tring
