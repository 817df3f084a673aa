/*
 * Drives the text-file fiscal device through files: a command is written into the device folder,
 * then the folder is polled until the service moves the command to "Printed" or "PrintErrors".
 * Between polls, the timed prompt lets the user wait longer or give up. For receipts,
 * komandaRacuna takes PLU numbers and builds the command, razmijeni carries out the exchange, and
 * brojIzOdgovora extracts the receipt number. Reports go through izvjestaj, which journals each
 * exchange. Failures are turned into user messages by prikaziGresku.
 */
#include "fiscal/textfile/fiskal1_uredjaj.h"

#include "fiscal/device_file.h"
#include "fiscal/device_folder.h"
#include "fiscal/zapis_zahtjeva.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace velmora::fiscal::textfile {

namespace {

// Text that writeDeviceFile is given for a failed write of the command file.
constexpr const char* kNeUpisuje = "Ne mogu upisati komandu fiskalnom uređaju";

namespace fs = std::filesystem;

// Second line of every waiting prompt.
constexpr const char* kSavjet = "Možete sačekati do automatskog ponovnog pokušaja ili...";
constexpr const char* kZauzet =
    "FAJL KOJI SADRŽI ODGOVOR FISKALNOG PRINTERA O BROJU FISKALNOG RAČUNA TRENUTNO JE ZAUZET!";

const char* porukaCekanja(VrstaRazmjene v) {
    switch (v) {
    case VrstaRazmjene::racun:
        return "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE FISKALNI RAČUN OBRAĐEN!";
    case VrstaRazmjene::dnevni:
        return "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE DNEVNI IZVJEŠTAJ OBRAĐEN!";
    case VrstaRazmjene::presjek:
        return "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE PRESJEK STANJA OBRAĐEN!";
    case VrstaRazmjene::periodicni:
        return "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE PERIODIČNI IZVJEŠTAJ OBRAĐEN!";
    }
    // Reached only for a value outside the four listed kinds.
    throw std::logic_error("nepoznata vrsta razmjene");
}

// The service writes an answer line by line: a file that does not end a line yet is still
// being written (on the service's own system it would be locked).
bool cijeli(const std::string& bajtovi) {
    return !bajtovi.empty() && bajtovi.back() == '\n';
}

// Gives 0 when the log is missing or unreadable, so the whole log written later counts as this
// exchange's.
std::uintmax_t velicina(const fs::path& put) {
    std::error_code ec;
    std::uintmax_t n = fs::file_size(put, ec);
    return ec ? 0 : n;
}

} // namespace

std::string imeRacuna(int dokumentId) {
    return "racunF" + std::to_string(dokumentId);
}

// Example: "A;LastReceiptNumber;42\r\n" splits into "A", "LastReceiptNumber", "42" and "", so the
// result is "42". If the marker is the last field, the result is an empty string; without the
// marker, the result is nullopt. A lone CR or LF cuts a field, and so does each semicolon.
std::optional<std::string> brojIzOdgovora(std::string_view bajtovi) {
    // Starts with one empty field, so the first character has a field to go into.
    std::vector<std::string> polja(1);
    for (std::size_t i = 0; i < bajtovi.size(); ++i) {
        char c = bajtovi[i];
        if (c == ';' || c == '\n' || c == '\r') {
            // CR LF ends one line: one cut.
            if (!(c == '\n' && i > 0 && bajtovi[i - 1] == '\r')) polja.emplace_back();
        } else {
            polja.back() += c;
        }
    }
    // Scans backwards, so the last occurrence of the marker wins.
    for (std::size_t i = polja.size(); i-- > 0;)
        if (polja[i] == "LastReceiptNumber") {
            if (i + 1 < polja.size()) return polja[i + 1];
            return std::string();
        }
    return std::nullopt;
}

// Any exception while setting up the paths, removing old files or writing ends the exchange with
// greskaUpisa. The command is marked as taken back because it never reached the folder.
Razmjena Fiskal1Uredjaj::razmijeni(const std::string& ime, const TekstualnaKomanda& komanda,
                                   VrstaRazmjene vrsta) {
    Razmjena r;
    fs::path folder, zahtjev, odstampano, greske, dnevnikGresaka;
    std::uintmax_t pocetakDnevnika = 0;
    try {
        folder = deviceFolder(postavke_.folder);
        zahtjev = folder / (ime + ".INP");
        odstampano = folder / "Printed" / (ime + ".IN$");
        greske = folder / "PrintErrors" / (ime + ".INP");
        dnevnikGresaka = folder / "FLink.err";
        // An old answer of this name could be taken for this command: it goes first.
        fs::remove(odstampano);
        // A refused command of this name left from before would otherwise be taken as this
        // exchange's refusal.
        fs::remove(greske);
        // Example: with 300 bytes in the log before the write and 380 after the refusal, bytes 300
        // to 379 are shown.
        pocetakDnevnika = velicina(dnevnikGresaka);
        writeDeviceFile(zahtjev, komanda.bajtovi(), kNeUpisuje);
    } catch (const std::exception& e) {
        r.greskaUpisa = e.what();
        r.zahtjevPovucen = true;
        return r;
    }
    // A refusal is checked before a print. Each missed poll shows the prompt at step 15.
    for (;;) {
        if (fs::exists(greske)) {
            r.ishod = Razmjena::Ishod::greska;
            std::optional<std::string> log = readDeviceFile(dnevnikGresaka);
            // A log shorter than before was started anew: all of it is this exchange's.
            if (log && log->size() >= pocetakDnevnika) log = log->substr(pocetakDnevnika);
            r.greskaUredjaja = log.value_or("");
            return r;
        }
        if (fs::exists(odstampano)) break;
        // When the user gives up, the command file is removed if it is still there. remove returns
        // false if the service already took the file, so zahtjevPovucen then tells the user to
        // check the device.
        if (!cekanje_.prikazi(porukaCekanja(vrsta), kSavjet, 15)) {
            std::error_code ec;
            r.zahtjevPovucen = fs::remove(zahtjev, ec);
            r.ishod = Razmjena::Ishod::bezOdgovora;
            return r;
        }
    }
    // Once the file appears in "Printed", the command counts as carried out, even if its answer is
    // never read.
    r.ishod = Razmjena::Ishod::izvrseno;
    for (;;) {
        std::optional<std::string> bajtovi = readDeviceFile(odstampano);
        // Only an answer that ends a line is taken; otherwise the prompt at step 90 waits for the
        // service to finish writing.
        if (bajtovi && cijeli(*bajtovi)) {
            r.odgovorBajtovi = std::move(*bajtovi);
            r.odgovorProcitan = true;
            return r;
        }
        // Giving up here leaves the command carried out, with an answer nobody read.
        if (!cekanje_.prikazi(kZauzet, kSavjet, 90)) {
            // The partial bytes are kept, but odgovorProcitan stays false, so no receipt number is
            // parsed from them.
            r.odgovorBajtovi = bajtovi.value_or("");
            return r;
        }
    }
}

// Uses the same path and the same line-end test as razmijeni, so only a finished answer is
// returned.
std::optional<std::string> Fiskal1Uredjaj::zatecenOdgovor(const std::string& ime) const {
    std::optional<std::string> b =
        readDeviceFile(deviceFolder(postavke_.folder) / "Printed" / (ime + ".IN$"));
    if (b && cijeli(*b)) return b;
    return std::nullopt;
}

// A write failure takes precedence over everything else. Next comes no answer, with whether the
// command was taken back. Any other outcome is a refusal, shown with its error log text.
void Fiskal1Uredjaj::prikaziGresku(const Razmjena& r) {
    std::string poruka = "GREŠKA!";
    if (!r.greskaUpisa.empty()) {
        poruka += " Komanda nije upisana u folder fiskalnog uređaja: " + r.greskaUpisa;
    } else if (r.ishod == Razmjena::Ishod::bezOdgovora) {
        poruka += " Fiskalni uređaj nije odgovorio.";
        poruka += r.zahtjevPovucen ? " Komanda je povučena prije nego što ju je uređaj preuzeo."
                                   : " Uređaj je komandu preuzeo: provjerite na uređaju da li je izvršena!";
    } else {
        poruka += " Fiskalni uređaj nije izvršio komandu.";
        std::string opis = r.greskaUredjaja;
        // Trailing line ends are trimmed; a log that is empty after trimming adds no description.
        while (!opis.empty() && (opis.back() == '\n' || opis.back() == '\r'))
            opis.pop_back();
        if (!opis.empty()) poruka += " OPIS GREŠKE:\n" + opis;
    }
    prompt_.message(poruka);
}

TekstualnaKomanda Fiskal1Uredjaj::komandaRacuna(const FiskalniRacun& racun) {
    TekstualnaKomanda k;
    k.dodajQ(1, "Broj fakture-računa:" + racun.extbrojdok);
    // A refund refers to its original receipt only when fracbr is nonzero; otherwise the field is
    // empty.
    const std::string povrat = racun.povrat && racun.fracbr != 0 ? std::to_string(racun.fracbr) : "";
    // The tax number is preferred, and the ID number is used only when the tax number is empty.
    k.dodajK(povrat, racun.partnerPorBroj.empty() ? racun.partnerIDbroj : racun.partnerPorBroj,
             racun.partnerNaziv, racun.partnerAdresa, racun.partnerMjesto);
    const std::vector<StavkaRacuna> stavke = racun.stavke();
    // Reserves one PLU number per item. Example: if uzmi(3) returns 120, the items get 120, 121
    // and 122, labelled "Stavke po fakturi(120) T1" and so on. Each call takes new numbers, so
    // sending an already built command through posaljiRacun reuses its numbers.
    int plu = plu_.uzmi(static_cast<int>(stavke.size()));
    for (const StavkaRacuna& s : stavke) {
        k.dodajS("Stavke po fakturi(" + std::to_string(plu) + ") T" + std::to_string(s.grupa), s.grupa, 0,
                 plu, 1, s.iznos);
        ++plu;
    }
    // Bank-transfer payments are sent as payment type 3 with the amount; any other payment uses
    // dodajT's defaults.
    if (racun.placanjeId == postavke_.virmanskoPlacanje)
        k.dodajT(3, racun.placanje());
    else
        k.dodajT();
    return k;
}

RezultatRacuna Fiskal1Uredjaj::stampajRacun(const FiskalniRacun& racun) {
    return posaljiRacun(racun, komandaRacuna(racun));
}

RezultatRacuna Fiskal1Uredjaj::posaljiRacun(const FiskalniRacun& racun, const TekstualnaKomanda& komanda) {
    RezultatRacuna rezultat;
    rezultat.razmjena = razmijeni(imeRacuna(racun.dokumentId), komanda, VrstaRazmjene::racun);
    // On any outcome other than carried out, the error is shown and potvrdjen stays false.
    if (rezultat.razmjena.ishod != Razmjena::Ishod::izvrseno) {
        prikaziGresku(rezultat.razmjena);
        return rezultat;
    }
    rezultat.potvrdjen = true;
    std::optional<std::string> tekst =
        rezultat.razmjena.odgovorProcitan ? brojIzOdgovora(rezultat.razmjena.odgovorBajtovi) : std::nullopt;
    std::optional<int> broj = tekst ? receiptNumber(*tekst) : std::nullopt;
    if (broj) {
        (racun.povrat ? rezultat.brojPovrata : rezultat.brojRacuna) = broj;
        return rezultat;
    }
    // The unparsable text is kept so the caller can record what the device returned.
    if (tekst) rezultat.neispravanBroj = *tekst;
    prompt_.message(
        tekst
            ? "Fiskalni uređaj je odštampao isječak, ali je vratio neispravan broj računa \"" + *tekst +
                  "\". Provjerite na uređaju broj odštampanog isječka prije bilo kakvog ponovnog štampanja!"
            : std::string("Fiskalni uređaj je odštampao isječak, ali njegov broj nije pročitan. Upišite "
                          "broj s trake fiskalnog uređaja u dokument prije bilo kakvog ponovnog štampanja!"));
    return rezultat;
}

bool Fiskal1Uredjaj::izvjestaj(const std::string& ime, const TekstualnaKomanda& komanda,
                               VrstaRazmjene vrsta) {
    const char* vrstaZapisa = vrsta == VrstaRazmjene::dnevni    ? "dnevni"
                              : vrsta == VrstaRazmjene::presjek ? "presjek"
                                                                : "periodicni";
    // The journal entry is opened with the command text before the exchange. zavrsi then records
    // the outcome and the error log text, or the answer bytes when there is no error text.
    ZapisZahtjeva zapis(dnevnik_, vrstaZapisa, ime + ".INP", ime, komanda.tekst());
    Razmjena r = razmijeni(ime, komanda, vrsta);
    zapis.zavrsi(ishodZahtjeva(r, r.ishod == Razmjena::Ishod::izvrseno),
                 r.greskaUredjaja.empty() ? r.odgovorBajtovi : r.greskaUredjaja);
    if (r.ishod == Razmjena::Ishod::izvrseno) return true;
    prikaziGresku(r);
    // Shown after the detailed message from prikaziGresku.
    prompt_.message("Neuspješna komanda!");
    return false;
}

bool Fiskal1Uredjaj::dnevniIzvjestaj() {
    // Declining writes no command and no journal entry.
    if (!prompt_.question("Zaista želite zaključiti dan DNEVNIM FISKALNIM IZVJEŠTAJEM ?")) return false;
    TekstualnaKomanda k;
    k.dodajZ();
    return izvjestaj("Zizvjestaj", k, VrstaRazmjene::dnevni);
}

bool Fiskal1Uredjaj::presjekStanja() {
    TekstualnaKomanda k;
    k.dodajX();
    return izvjestaj("Xizvjestaj", k, VrstaRazmjene::presjek);
}

bool Fiskal1Uredjaj::periodicniIzvjestaj(const Datum& od, const Datum& do_) {
    TekstualnaKomanda k;
    k.dodajR(od, do_);
    return izvjestaj("PeriodicniIzvjestaj", k, VrstaRazmjene::periodicni);
}

} // namespace velmora::fiscal::textfile
