/*
 * Implements the folder exchange of HcpUredjaj: each command file is written with a trigger file,
 * and the answer is polled until it arrives or the silent budget or the user ends the wait.
 * dijalog turns a read receipt into the ordered command files, numbering its lines from the PLU
 * counter, and posaljiDijalog sends them in order, stopping at the first failure, then reads the
 * printed number from the state file. The shared device state holds both the workstation lock
 * taken by zauzmi and the refund-mode mark, which posaljiDijalog sets before refund mode is
 * switched on and clears after a printed refund. Reports go through izvjestaj, which holds the
 * device and journals the exchange.
 */
#include "fiscal/hcp/hcp_uredjaj.h"

#include "core/money.h"
#include "fiscal/device_file.h"
#include "fiscal/device_folder.h"
#include "fiscal/opis_greske.h"
#include "fiscal/zapis_zahtjeva.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace velmora::fiscal::hcp {

namespace {

constexpr const char* kNeUpisuje = "Ne mogu upisati komandu fiskalnom uređaju";

namespace fs = std::filesystem;

constexpr const char* kOkidac = "CMD.OK";
constexpr const char* kStanje = "bill_state.xml";

// The tax label of a tax group on a VAT-registered device.
std::string oznaka(int grupa) {
    // Group 2 gives "1", group 3 gives "2", and every other group, including 4, gives "3".
    return grupa == 2 ? "1" : grupa == 3 ? "2" : "3";
}

// Silent mode waits for a device another workstation uses this many times (each wait as long
// as the shared state allows) before it gives up.
constexpr int kPokusajaZauzimanja = 6;

constexpr const char* kPogresnaStopa = "Greška? Pojavila se PDV stopa koja nije ni 0% ni 17% !";

} // namespace

void StvarnoSpavanje::spavaj(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

HcpRacun procitajHcpRacun(db::Connection& prodaja, const FiskalniRacun& racun) {
    // Both device kinds read a document the same way, through tremol::procitajTremolRacun.
    return tremol::procitajTremolRacun(prodaja, racun);
}

KomandniFajl komandaUnosaNovca(double iznos) {
    // fabs makes the sign irrelevant, so -12.5 and 12.5 give the same command.
    return komanda("CASH_IN", {{"VALUE", broj(std::fabs(iznos), 2)}});
}

KomandniFajl komandaPeriodicnogIzvjestaja(const Datum& od, const Datum& do_) {
    auto ddmmyy = [](const Datum& d) {
        char b[16];
        // Each part is taken modulo 100 and zero-padded to two digits, so a year 2031 contributes
        // "31" and day 7 becomes "07".
        std::snprintf(b, sizeof b, "%02d%02d%02d", d.dan % 100, d.mjesec % 100, d.godina % 100);
        return std::string(b);
    };
    return komanda("SUMMARY_REPORT", {{"FROM", ddmmyy(od)}, {"TO", ddmmyy(do_)}});
}

Dijalog HcpUredjaj::dijalog(const HcpRacun& r) {
    const FiskalniRacun& f = r.racun;
    const std::string broj = brojFajla(f.dokumentId);
    Dijalog d;

    std::vector<ArtikalData> artikli;
    // With a known customer the receipt lists one line per tax group total from f.stavke(),
    // already signed for a refund; without one it lists each article item.
    if (r.kupacPronadjen) {
        for (const StavkaRacuna& s : f.stavke()) {
            ArtikalData a;
            a.vat = r.uPDVsistemu ? oznaka(s.grupa) : "0";
            if (r.uPDVsistemu && s.grupa == 3) d.upozorenje = kPogresnaStopa;
            a.dsc = "Ukupno stavke iz por.tarif.grupe";
            a.prc = s.iznos; // negative on a refund
            a.amn = 1;
            artikli.push_back(a);
        }
    } else {
        for (const tremol::ArtikalRacuna& s : r.artikli) {
            // Items that round to zero cents are left out, so they take no PLU number.
            if (zaokruzi(s.iznos, 2) == 0) continue;
            ArtikalData a;
            const int grupa = poreznaGrupa(s.stopaPDV);
            a.vat = r.uPDVsistemu ? oznaka(grupa) : "0";
            if (r.uPDVsistemu && grupa == 3) d.upozorenje = kPogresnaStopa;
            a.dsc = s.naziv;
            // The price the customer pays (VAT and discount included); when it times the
            // quantity is not the line's amount to the cent, the line goes as one piece.
            double iznos = std::fabs(s.iznos), kolicina = std::fabs(s.kolicina);
            // Example: 10.00 for 3 pieces gives 3.33, and 3.33 × 3 = 9.99 differs from 10.00, so
            // one piece at 10.00 is sent; 5.00 for 2 pieces stays 2 at 2.50.
            double cijena = kolicina != 0 ? zaokruzi(iznos / kolicina, 2) : 0;
            if (kolicina == 0 || zaokruzi(cijena * kolicina, 2) != zaokruzi(iznos, 2)) {
                cijena = zaokruzi(iznos, 2);
                kolicina = 1;
            }
            a.prc = cijena;
            // Here price and quantity are absolute and a refund negates the quantity, whereas
            // group lines above carry the sign in the price.
            a.amn = f.povrat ? -kolicina : kolicina;
            artikli.push_back(a);
        }
    }
    if (!artikli.empty()) {
        // One consecutive block of numbers for all lines; the PLU and receipt files get copies of
        // the vector only after numbering, so both name each article by the same number.
        int plu = plu_.uzmi(static_cast<int>(artikli.size()));
        for (ArtikalData& a : artikli)
            a.bcr = plu++;
    }

    // Refund mode is the first step and names fracbr, the number of the receipt being refunded.
    if (f.povrat)
        d.koraci.push_back({komanda("REFUND_ON", {{"NUM", std::to_string(f.fracbr)}}, broj),
                            "GREŠKA - NIJE PROŠLA KOMANDA ZA REKLAMACIJU (RefundOn)!"});
    KomandniFajl plu;
    plu.vrsta = VrstaFajla::plu;
    plu.broj = broj;
    plu.artikli = artikli;
    d.koraci.push_back({plu, "GREŠKA - NIJE PROŠLA KOMANDA ZA PROGRAMIRANJE ARTIKALA!"});
    // The customer is programmed and then selected only when it was found.
    if (r.kupacPronadjen) {
        KomandniFajl klijent;
        klijent.vrsta = VrstaFajla::clients;
        klijent.broj = broj;
        klijent.klijent = ClientsData{r.kupacId, r.kupacNaziv, r.kupacAdresa, r.kupacMjesto};
        d.koraci.push_back({klijent, "GREŠKA - NIJE PROŠLA KOMANDA ZA PROGRAMIRANJE KLIJENTA!"});
        d.koraci.push_back({komanda("SET_CLIENT", {{"NUM", r.kupacId}}, broj),
                            "GREŠKA - NIJE PROŠLA KOMANDA ZA POSTAVLJANJE KLIJENTA!"});
    }
    d.koraci.push_back({komanda("FOOTER_OFF", {}, broj),
                        "GREŠKA - NIJE PROŠLA KOMANDA ZA ISKLJUČIVANJE PODNOŽJA (FOOTER_OFF)!"});
    KomandniFajl podnozje;
    podnozje.vrsta = VrstaFajla::footer;
    podnozje.broj = broj;
    // Footer lines in order: the refunded receipt's number (refund only), this document's file
    // number, then the refund's own document number (refund only).
    if (f.povrat) podnozje.podnozje.push_back("Fisk.br.rekl.rn: " + std::to_string(f.fracbr));
    podnozje.podnozje.push_back("Broj računa: " + broj);
    if (f.povrat) podnozje.podnozje.push_back("Broj povrata:" + f.extbrojdok);
    d.koraci.push_back({podnozje, "GREŠKA - NIJE PROŠLA KOMANDA ZA PROGRAMIRANJE PODNOŽJA (FOOTER)!"});
    KomandniFajl racun;
    racun.vrsta = VrstaFajla::receipt;
    racun.broj = broj;
    racun.artikli = artikli;
    // A refund carries one payment with code "0" and amount 0; a sale carries its payment only
    // with a cash-register code and a positive total, otherwise none.
    if (f.povrat)
        racun.placanja.push_back({"0", 0});
    else if (f.placKasaId && f.placanje() > 0)
        racun.placanja.push_back({*f.placKasaId, f.placanje()});
    d.koraci.push_back({racun, "GREŠKA - NIJE PROŠLA KOMANDA ZA STAVKE RAČUNA!"});
    // The state request is always last; posaljiDijalog reads the number from the file it answers
    // with.
    d.koraci.push_back(
        {komanda("RECEIPT_STATE", {}, broj), "GREŠKA - NIJE PROŠLA KOMANDA ZA ČITANJE BROJA FISK.RAČUNA!"});
    return d;
}

Razmjena HcpUredjaj::razmijeni(const KomandniFajl& fajl) {
    Razmjena r;
    r.ime = fajl.imeFajla();
    fs::path zahtjev, ok, greska;
    try {
        zahtjev = deviceFile(postavke_.osnovniFolder, {"to_fp", r.ime});
        ok = deviceFile(postavke_.osnovniFolder, {"from_fp", imeOdgovora(r.ime, ".ok")});
        greska = deviceFile(postavke_.osnovniFolder, {"from_fp", imeOdgovora(r.ime, ".err")});
        // An earlier bill_state.xml is removed before the state request, so a previous receipt's
        // number is never read as this one's.
        if (fajl.vrsta == VrstaFajla::command && fajl.komanda.cmd == "RECEIPT_STATE")
            fs::remove(deviceFile(postavke_.osnovniFolder, {"from_fp", kStanje}));
        // Old answers of this name could be taken for this command's: they go first.
        fs::remove(ok);
        fs::remove(greska);
        writeDeviceFile(zahtjev, fajl.bajtovi(), kNeUpisuje);
        writeDeviceFile(deviceFile(postavke_.osnovniFolder, {"to_fp", kOkidac}), "", kNeUpisuje);
    } catch (const std::exception& e) {
        r.greskaUpisa = e.what();
        r.zahtjevPovucen = true;
        return r;
    }
    // An ".err" answer is looked at before ".ok", so it wins when both exist; each answer file is
    // removed once it has been read.
    auto odgovor = [&]() {
        if (std::optional<std::string> tekst = readDeviceFile(greska)) {
            fs::remove(greska);
            r.datotekaGreske = *tekst;
            r.ishod = Razmjena::Ishod::greska;
            return true;
        }
        if (readDeviceFile(ok)) {
            fs::remove(ok);
            r.ishod = Razmjena::Ishod::uspjeh;
            return true;
        }
        return false;
    };
    bool gotovo = false;
    if (postavke_.tihiNacin) {
        // Silent mode looks every 100 ms within a 10000 ms budget: at most 100 looks before giving
        // up.
        for (int budzet = 10000; budzet > 0 && !gotovo; budzet -= 100) {
            spavanje_.spavaj(100);
            gotovo = odgovor();
        }
    } else {
        // Otherwise one first wait is shown, then after each look without an answer the prompt
        // decides whether to look again.
        cekanje_.prikazi("DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE FISKALNOM UREĐAJU!", "Čekam...", 20);
        while (!(gotovo = odgovor()) &&
               cekanje_.prikazi("NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE KOMANDA IZVRŠENA!",
                                "Možete malo sačekati do automatskog ponovnog pokušaja ili...", 10)) {
        }
    }
    std::error_code ec;
    if (gotovo) {
        fs::remove(zahtjev, ec); // the service normally took it already
        return r;
    }
    // Without an answer, zahtjevPovucen is true only if the request file could still be removed,
    // meaning the service had not taken it; opisNeuspjeha words the two cases differently.
    r.zahtjevPovucen = fs::remove(zahtjev, ec);
    r.ishod = Razmjena::Ishod::bezOdgovora;
    return r;
}

std::string HcpUredjaj::opisNeuspjeha(const Razmjena& r) const {
    // A write failure is reported first, then a missing answer, and only then the ".err" text.
    if (!r.greskaUpisa.empty()) return "Komanda nije upisana u folder fiskalnog uređaja: " + r.greskaUpisa;
    if (r.ishod == Razmjena::Ishod::bezOdgovora)
        return std::string("Fiskalni uređaj nije odgovorio.") +
               (r.zahtjevPovucen ? " Komanda je povučena prije nego što ju je uređaj preuzeo."
                                 : " Uređaj je komandu preuzeo: provjerite na uređaju da li je izvršena!");
    return opisGreske(r.datotekaGreske);
}

bool HcpUredjaj::zauzmi() {
    // In silent mode the sixth failed dijeljeno_.zauzmi() makes cekaj false (6 < 6 fails), so
    // there are six tries in all.
    for (int pokusaj = 1; !dijeljeno_.zauzmi(); ++pokusaj) {
        const bool cekaj =
            postavke_.tihiNacin
                ? pokusaj < kPokusajaZauzimanja
                : cekanje_.prikazi("FISKALNI UREĐAJ TRENUTNO KORISTI DRUGO RADNO MJESTO!",
                                   "Možete malo sačekati do automatskog ponovnog pokušaja ili...", 10);
        if (!cekaj) {
            prompt_.message("Fiskalni uređaj koristi drugo radno mjesto, pa mu ništa nije poslano. Pokušajte "
                            "ponovo kad ono završi.");
            return false;
        }
    }
    return true;
}

RezultatRacuna HcpUredjaj::posaljiDijalog(const HcpRacun& racun, const Dijalog& d) {
    RezultatRacuna rezultat;
    // A non-zero povratUToku names a complaint document whose refund mode was switched on but
    // never used up; only a sale is checked against it.
    if (const int zaostali = dijeljeno_.povratUToku(); zaostali != 0 && !racun.racun.povrat) {
        const std::string dokument = "(dokument " + std::to_string(zaostali) + ")";
        if (!prompt_.question("Fiskalni uređaj je možda ostao uključen za povrat reklamacije " + dokument +
                              ", jer njen isječak nije odštampan: ovaj račun bi bio odštampan kao povrat!\n"
                              "Da li je uređaj u međuvremenu vraćen u redovan rad?")) {
            prompt_.message("Isječak nije poslan. Prvo ponovo odštampajte fiskalni isječak reklamacije " +
                            dokument + " ili vratite uređaj u redovan rad.");
            // Marked as taken back, with poslanRacun and potvrdjen still false, so nothing counts
            // as sent.
            rezultat.razmjena.zahtjevPovucen = true;
            return rezultat;
        }
        dijeljeno_.zavrsiPovrat();
    }
    if (!d.upozorenje.empty()) prompt_.message(d.upozorenje);
    for (const KorakDijaloga& k : d.koraci) {
        const bool jeRacun = k.fajl.vrsta == VrstaFajla::receipt;
        const bool jeStanje = k.fajl.vrsta == VrstaFajla::command && k.fajl.komanda.cmd == "RECEIPT_STATE";
        // Written before the switch is sent: a run that stops after it still leaves the mark.
        if (k.fajl.vrsta == VrstaFajla::command && k.fajl.komanda.cmd == "REFUND_ON")
            dijeljeno_.zapocniPovrat(racun.racun.dokumentId);
        rezultat.razmjena = razmijeni(k.fajl);
        // poslanRacun comes from the receipt file's own exchange: true unless that file was taken
        // back.
        if (jeRacun) rezultat.poslanRacun = !rezultat.razmjena.zahtjevPovucen;
        if (rezultat.razmjena.ishod != Razmjena::Ishod::uspjeh) {
            prompt_.message(k.porukaGreske + "\n" + opisNeuspjeha(rezultat.razmjena));
            if (jeStanje) break; // printed; only its number is not known
            return rezultat;
        }
        if (jeRacun) {
            rezultat.potvrdjen = true;
            // The receipt used refund mode up.
            if (racun.racun.povrat) dijeljeno_.zavrsiPovrat();
        }
    }
    std::optional<StanjeRacuna> stanje;
    // The state file is read only after the last exchange, the state request, succeeded; after the
    // break above the number stays unknown.
    if (rezultat.razmjena.ishod == Razmjena::Ishod::uspjeh) {
        const fs::path put = deviceFile(postavke_.osnovniFolder, {"from_fp", kStanje});
        if (std::optional<std::string> b = readDeviceFile(put)) {
            stanje = procitajStanjeRacuna(*b);
            rezultat.stanjeBajtovi = *b;
            std::error_code ec;
            fs::remove(put, ec);
        }
    }
    if (!stanje) {
        rezultat.stanjeNepoznato = true;
        prompt_.message("Fiskalni uređaj je odštampao isječak, ali nije vratio njegov broj. Upišite broj s "
                        "trake fiskalnog uređaja u dokument prije bilo kakvog ponovnog štampanja!");
        return rezultat;
    }
    // A refund's number is read from brojPovrata and a sale's from brojRacuna, so at most one of
    // the two results is set.
    const std::string& tekst = racun.racun.povrat ? stanje->brojPovrata : stanje->brojRacuna;
    if (std::optional<int> n = receiptNumber(tekst)) {
        (racun.racun.povrat ? rezultat.brojPovrata : rezultat.brojRacuna) = n;
        return rezultat;
    }
    // An empty text is kept as "?", so neispravanBroj is never empty when the number was bad.
    rezultat.neispravanBroj = tekst.empty() ? std::string("?") : tekst;
    prompt_.message(
        "Fiskalni uređaj je odštampao isječak, ali je vratio neispravan broj računa \"" + tekst +
        "\". Provjerite na uređaju broj odštampanog isječka prije bilo kakvog ponovnog štampanja!");
    return rezultat;
}

bool HcpUredjaj::unosNovca(double iznos) {
    Razmjena r = razmijeni(komandaUnosaNovca(iznos));
    if (r.ishod == Razmjena::Ishod::uspjeh) return true;
    prompt_.message("GREŠKA - KOMANDA NIJE PROŠLA!\n" + opisNeuspjeha(r));
    return false;
}

Razmjena HcpUredjaj::razmijeniUzDnevnik(const KomandniFajl& fajl, const char* vrsta) {
    // The journal entry is opened before sending and closed with the outcome and any ".err" text.
    ZapisZahtjeva zapis(dnevnik_, vrsta, fajl.imeFajla(), fajl.broj, fajl.bajtovi());
    Razmjena r = razmijeni(fajl);
    zapis.zavrsi(ishodZahtjeva(r, r.ishod == Razmjena::Ishod::uspjeh), r.datotekaGreske);
    return r;
}

bool HcpUredjaj::izvjestaj(const KomandniFajl& fajl, const char* vrsta) {
    DrzanjeUredjaja drzanje(*this);
    if (!drzanje) return false;
    Razmjena r = razmijeniUzDnevnik(fajl, vrsta);
    if (r.ishod == Razmjena::Ishod::uspjeh) return true;
    prompt_.message("GREŠKA - KOMANDA NIJE PROŠLA!\n" + opisNeuspjeha(r));
    prompt_.message("Pokušajte ponovo ili zovite servis!");
    return false;
}

bool HcpUredjaj::dnevniIzvjestaj() {
    if (!prompt_.question("Zaista želite zaključiti dan DNEVNIM FISKALNIM IZVJEŠTAJEM ?")) return false;
    // Held to the counter's reset, so no receipt takes numbers between the closing and the reset.
    DrzanjeUredjaja drzanje(*this);
    if (!drzanje) return false;
    if (!izvjestaj(komanda("Z_REPORT"), "dnevni")) return false;
    // The day is closed whatever follows; the counter starts again only when the device
    // confirmed that its articles are gone.
    for (const char* cmd : {"RESET_SOLD_PLU", "DELETE_ALL_PLU"}) {
        Razmjena r = razmijeniUzDnevnik(komanda(cmd), "dnevni");
        if (r.ishod != Razmjena::Ishod::uspjeh) {
            prompt_.message(std::string("GREŠKA - KOMANDA \"") + cmd + "\" NIJE PROŠLA!\n" +
                            opisNeuspjeha(r));
            // Still true: the Z report went through, so the day is closed even though cleanup
            // failed, and the PLU counter is left as it was.
            return true;
        }
    }
    // Reached only after both commands succeeded, so the counter restarts only when the device no
    // longer holds the old articles.
    plu_.ponisti();
    return true;
}

bool HcpUredjaj::presjekStanja() {
    return izvjestaj(komanda("X_REPORT"), "presjek");
}

bool HcpUredjaj::periodicniIzvjestaj(const Datum& od, const Datum& do_) {
    return izvjestaj(komandaPeriodicnogIzvjestaja(od, do_), "periodicni");
}

} // namespace velmora::fiscal::hcp
