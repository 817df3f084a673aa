/*
 * Talks to the Tremol service through folders: razmijeni writes a request file, then polls for an
 * error file or a whole answer, keeps the user waiting through cekanje_, may restart the service
 * once, and at last tries to withdraw the request. posaljiRacun, unosNovca and izvjestaj wrap one
 * exchange each and turn failures into messages through opisNeuspjeha; only izvjestaj records its
 * request in the journal here. Cash movements and reports all use request number "0", so they
 * share the file name "00000000.xml".
 */
#include "fiscal/tremol/tremol_uredjaj.h"

#include "fiscal/device_file.h"
#include "fiscal/device_folder.h"
#include "fiscal/opis_greske.h"
#include "fiscal/zapis_zahtjeva.h"

#include <cmath>
#include <filesystem>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace velmora::fiscal::tremol {

namespace {

constexpr const char* kNeUpisuje = "Ne mogu upisati zahtjev fiskalnom uređaju";

namespace fs = std::filesystem;

constexpr const char* kUnosNovca =
    "Neuspješan unos novca u fiskalni uređaj!\n\r Ako ne prođe štampa isječka za "
    "reklamaciju računa pokušajte ponovo ili zovite servis.";

} // namespace

// Runs a program without a shell and blocks until it ends, returning the child's exit status, 127
// when it could not be started, and -1 for an empty list, a failed fork or wait, or a child ended
// by a signal.
int SistemskiPokretac::pokreni(const std::vector<std::string>& argumenti) {
    if (argumenti.empty()) return -1;
    pid_t dijete = fork();
    if (dijete < 0) return -1;
    if (dijete == 0) {
        std::vector<char*> argv;
        for (const std::string& a : argumenti)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(dijete, &status, 0) != dijete) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Splits a command line on blanks and tabs outside double quotes, dropping the quotes: run "/a
// b/c" -x gives run, /a b/c and -x, and "" alone gives one empty argument.
std::vector<std::string> argumentiKomande(const std::string& komanda) {
    std::vector<std::string> argumenti;
    std::string tekuci;
    bool uNavodnicima = false, ima = false;
    for (char c : komanda) {
        if (c == '"') {
            uNavodnicima = !uNavodnicima;
            ima = true;
        } else if ((c == ' ' || c == '\t') && !uNavodnicima) {
            if (ima) argumenti.push_back(tekuci);
            tekuci.clear();
            ima = false;
        } else {
            tekuci += c;
            ima = true;
        }
    }
    if (ima) argumenti.push_back(tekuci);
    return argumenti;
}

Razmjena TremolUredjaj::razmijeni(const TremolKomanda& komanda, const std::string& brojZahtjeva) {
    Razmjena r;
    fs::path zahtjev, odgovor, greska;
    try {
        // Any exception while naming, clearing or writing the files ends the exchange as not
        // written and withdrawn.
        zahtjev = deviceFile(postavke_.komande, {imeZahtjeva(brojZahtjeva)});
        odgovor = deviceFile(postavke_.odgovori, {imeOdgovora(brojZahtjeva)});
        greska = deviceFile(postavke_.greske, {imeZahtjeva(brojZahtjeva)});
        // Old results of this name could be taken for this request's: they go first.
        fs::remove(odgovor);
        fs::remove(greska);
        writeDeviceFile(zahtjev, komanda.bajtovi(), kNeUpisuje);
    } catch (const std::exception& e) {
        r.greskaUpisa = e.what();
        r.zahtjevPovucen = true;
        return r;
    }
    cekanje_.prikazi("DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE FISKALNOM UREĐAJU!", "Čekam...", 20);
    for (;;) {
        // The error file is looked at before the answer, and its presence alone ends the exchange
        // as greska.
        if (std::optional<std::string> tekst = readDeviceFile(greska)) {
            r.datotekaGreske = *tekst;
            r.ishod = Razmjena::Ishod::greska;
            return r;
        }
        if (std::optional<std::string> bajtovi = readDeviceFile(odgovor)) {
            TremolOdgovor o = procitajTremolOdgovor(*bajtovi);
            if (o.procitan()) {
                r.odgovor = std::move(o);
                r.odgovorBajtovi = std::move(*bajtovi);
                // A whole answer with any error code other than "0" is a greska too.
                r.ishod = r.odgovor.uspjeh() ? Razmjena::Ishod::uspjeh : Razmjena::Ishod::greska;
                return r;
            }
            // Not whole yet: the service may still be writing it.
            if (r.odbaceno.empty() || r.odbaceno.back() != o.neispravan) r.odbaceno.push_back(o.neispravan);
        }
        if (cekanje_.prikazi("NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE KOMANDA IZVRŠENA!",
                             "Možete malo sačekati do automatskog ponovnog pokušaja ili...", 10))
            continue;
        const std::vector<std::string> restart = argumentiKomande(postavke_.restartServisa);
        // The restart is offered at most once per exchange and only when a restart command is set;
        // polling resumes whether or not it worked.
        if (!restart.empty() && !r.servisPonovoPokrenut &&
            prompt_.question(
                "Tremol FP Server ne odgovara. Da li da ga ponovo pokrenem i sačekam odgovor?")) {
            r.servisPonovoPokrenut = true;
            if (pokretac_.pokreni(restart) != 0)
                prompt_.message("Ponovno pokretanje servisa nije uspjelo: " + postavke_.restartServisa);
            continue;
        }
        std::error_code ec;
        // remove returns true only when it deleted the file, that is when the service had not
        // taken the request yet; false means the request may have been carried out.
        r.zahtjevPovucen = fs::remove(zahtjev, ec);
        r.ishod = Razmjena::Ishod::bezOdgovora;
        return r;
    }
}

std::optional<TremolOdgovor> TremolUredjaj::zatecenOdgovor(const std::string& brojZahtjeva) const {
    std::optional<std::string> b =
        readDeviceFile(deviceFile(postavke_.odgovori, {imeOdgovora(brojZahtjeva)}));
    if (!b) return std::nullopt;
    TremolOdgovor o = procitajTremolOdgovor(*b);
    // Only a whole answer is returned; whether it succeeded is left to the caller.
    if (!o.procitan()) return std::nullopt;
    return o;
}

std::string TremolUredjaj::opisNeuspjeha(const Razmjena& r) const {
    if (!r.greskaUpisa.empty()) return "Zahtjev nije upisan u folder fiskalnog uređaja: " + r.greskaUpisa;
    if (r.ishod == Razmjena::Ishod::bezOdgovora) {
        std::string s = "Fiskalni uređaj nije odgovorio.";
        if (!r.odbaceno.empty()) s += " Neispravan odgovor: " + r.odbaceno.back() + ".";
        return s + (r.zahtjevPovucen ? " Zahtjev je povučen prije nego što ga je uređaj preuzeo."
                                     : " Uređaj je zahtjev preuzeo: provjerite na uređaju da li je izvršen!");
    }
    // An error file, or an answer that never read whole, is described from the error file's text.
    if (!r.datotekaGreske.empty() || !r.odgovor.procitan()) {
        return opisGreske(r.datotekaGreske);
    }
    std::string s = "Greška fiskalnog uređaja " + r.odgovor.kodGreske;
    if (!r.odgovor.greskaOpos.empty()) s += " (OPOS " + r.odgovor.greskaOpos + ")";
    if (!r.odgovor.opisGreske.empty()) s += ": " + r.odgovor.opisGreske;
    return s;
}

RezultatRacuna TremolUredjaj::stampajRacun(const TremolRacun& racun) {
    // A refund deposits the cash first; if that fails the user is warned but the receipt is still
    // sent.
    if (racun.racun.povrat && !unosNovca(std::fabs(racun.racun.placanje()))) prompt_.message(kUnosNovca);
    return posaljiRacun(racun);
}

RezultatRacuna TremolUredjaj::posaljiRacun(const TremolRacun& racun) {
    RezultatRacuna rezultat;
    // The document id is the request number, so a retry of the same document reuses its file
    // names, and razmijeni removes the old answer first.
    rezultat.razmjena = razmijeni(komandaRacuna(racun, operater()), std::to_string(racun.racun.dokumentId));
    if (rezultat.razmjena.ishod != Razmjena::Ishod::uspjeh) {
        prompt_.message("GREŠKA - IZGLEDA DA NIJE PROŠLA KOMANDA ZA STAVKE RAČUNA!\n" +
                        opisNeuspjeha(rezultat.razmjena));
        return rezultat;
    }
    // Set on any successful answer, even when the number below cannot be used.
    rezultat.potvrdjen = true;
    const std::string& tekst = rezultat.razmjena.odgovor.brojRacuna;
    if (std::optional<int> broj = receiptNumber(tekst)) {
        (racun.racun.povrat ? rezultat.brojPovrata : rezultat.brojRacuna) = broj;
        return rezultat;
    }
    rezultat.neispravanBroj = tekst;
    prompt_.message(
        tekst.empty()
            ? std::string("Fiskalni uređaj je odštampao isječak, ali nije vratio njegov broj. Upišite "
                          "broj s trake fiskalnog uređaja u dokument prije bilo kakvog ponovnog "
                          "štampanja!")
            : "Fiskalni uređaj je odštampao isječak, ali je vratio neispravan broj računa \"" + tekst +
                  "\". Provjerite na uređaju broj odštampanog isječka prije bilo kakvog ponovnog "
                  "štampanja!");
    return rezultat;
}

bool TremolUredjaj::unosNovca(double iznos) {
    Razmjena r = razmijeni(komandaGotovine(iznos), "0");
    if (r.ishod == Razmjena::Ishod::uspjeh) return true;
    prompt_.message("GREŠKA - KOMANDA NIJE PROŠLA!\n" + opisNeuspjeha(r));
    return false;
}

bool TremolUredjaj::izvjestaj(const TremolKomanda& k, const char* vrsta) {
    // The journal entry is opened before sending; zavrsi then stores the outcome with the error
    // file's text when there is one, else the answer's bytes.
    ZapisZahtjeva zapis(dnevnik_, vrsta, imeZahtjeva("0"), "0", k.bajtovi());
    Razmjena r = razmijeni(k, "0");
    zapis.zavrsi(ishodZahtjeva(r, r.ishod == Razmjena::Ishod::uspjeh),
                 r.datotekaGreske.empty() ? r.odgovorBajtovi : r.datotekaGreske);
    if (r.ishod == Razmjena::Ishod::uspjeh) return true;
    prompt_.message("GREŠKA - KOMANDA NIJE PROŠLA!\n" + opisNeuspjeha(r));
    // This second message follows every failed report, X and periodic included.
    prompt_.message("Neuspješna komanda za nuliranje i reset artikala!");
    return false;
}

bool TremolUredjaj::dnevniIzvjestaj() {
    // Only the daily report asks for confirmation first.
    if (!prompt_.question("Zaista želite zaključiti dan DNEVNIM FISKALNIM IZVJEŠTAJEM ?")) return false;
    return izvjestaj(komandaDnevnogIzvjestaja(), "dnevni");
}

bool TremolUredjaj::presjekStanja() {
    return izvjestaj(komandaPresjekaStanja(), "presjek");
}

bool TremolUredjaj::periodicniIzvjestaj(const Datum& od, const Datum& do_) {
    return izvjestaj(komandaPeriodicnogIzvjestaja(od, do_), "periodicni");
}

} // namespace velmora::fiscal::tremol
