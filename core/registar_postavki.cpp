/*
 * Keeps one table of setting definitions, built on first use and shared by every caller for the
 * rest of the run, and answers questions about its entries by id. nadjiPostavku scans the table
 * and throws std::invalid_argument for an id it lacks. Each of the other lookups goes through
 * pocetnaVrijednost, which gives an entry's pocetna text, or the current local month when the
 * entry's pocetnaJeTekuciMjesec is set. pocetnoDaNe, pocetniBroj and pocetniDecimalniBroj turn
 * that text into a bool, an int or a double, and the last two throw std::logic_error when the text
 * does not fit.
 */
#include "core/registar_postavki.h"

#include "core/bosnian_number.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

namespace velmora {

namespace {

using namespace kartica;
using V = VrstaPostavke;
// Fills the aggregate in member order: the given five values, the sixth and seventh members
// value-initialised, the eighth false, and Spremiste::globalno as the store. Leaving out kutija
// gives an empty group. Being constexpr, it can build entries inside the table's static
// initialiser.
constexpr Postavka globalna(std::string_view id, std::string_view pocetna, VrstaPostavke vrsta,
                            std::string_view natpis, std::string_view kutija = {}) {
    return {id, pocetna, vrsta, natpis, kutija, {}, {}, false, Spremiste::globalno};
}

// The month comes as digits without a leading zero: tm_mon counts from 0, so in March tm_mon is 2
// and the result is "3".
std::string tekuciMjesec() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX form and writes into the caller's struct, so concurrent callers do
    // not share a static buffer. The month follows the machine's time zone, so near midnight at a
    // month's end it can differ from UTC's.
    localtime_r(&now, &local);
    return std::to_string(local.tm_mon + 1);
}

} // namespace

// A function-local static is built once, on the first call, and C++ makes that thread-safe. The
// returned reference stays valid until the program ends.
const std::vector<Postavka>& registarPostavki() {
    // Order matters to lookups: nadjiPostavku returns the first entry with a given id, so a later
    // duplicate would never be found.
    static const std::vector<Postavka> postavke = {
        // The company settings of the settings window, page by page as they are listed.
        {"OrganizacioniTip", "preduzece", V::tekst, "Organizacioni tip", osnovno},
        {"SDTjmb", "", V::tekst, "Jedinstveni matični broj samostalnog poduzetnika", osnovno},
        {"otkupMlijeka", "ne", V::daNe, "Radi li se otkup mlijeka?", ostalo},
        {"otkupMlijeka_standardniDok", "#10#", V::tekst,
         "Vrste dokumenata sa formom unosa za varijantu otkupa mlijeka", ostalo},
        {"putDoLoga", "", V::slika, "Putanja do fajla sa logom za naslovni prozor", osnovno},
        {"mjesecRada", "", V::cijeliBroj, "Aktuelni mjesec (KUF)", izvjestaji, {}, {}, true},
        {"otvorenPopust", "ne", V::daNe, "Omogućiti davanje popusta na artikal/uslugu?", osnovno},
        {"dPdvExcelSaMakrom", "da", V::daNe, "Dodatak PDV prijavi u excelu sa makroima?", izvjestaji},
        {"dokumenti_koriste_NC", "#8#", V::tekst, "Dokumenti koji koriste nabavnu cijenu", ostalo},
        {"ncZadnjeNabavkeIzKalk", "(\"00\",\"10\",\"101\")", V::tekst,
         "Vrste dokumenata u Tarsin-u koje su izvor nab.cijene sa zadnje nabavke", ostalo},
        {"reklamacija_ID", "5", V::cijeliBroj, "Šifra dokumenta reklamacije", osnovno},
        {"virmanskoPl_ID", "2", V::cijeliBroj, "Šifra za virmansku vrstu plaćanja", osnovno},
        {"faktura_ID", "1", V::cijeliBroj, "Šifra dokumenta fakture", osnovno},
        {"predracun_ID", "2", V::cijeliBroj, "Šifra dokumenta predračuna", osnovno},
        {"otpremnica_ID", "3", V::cijeliBroj, "Šifra dokumenta otpremnice", osnovno},
        {"otpremnica_r_ID", "6", V::cijeliBroj, "Šifra realizovanih (fakturisanih) otpremnica", osnovno},
        {"FAKTURA_zaokruzenje", "2", V::cijeliBroj, "Cijenu zaokružiti na (broj decimala)", osnovno},
        {"kufPlacenoDefault", "ne", V::daNe, "Podrazumijevana vrijednost za \"KUF plaćen?\"", izvjestaji},
        {"zaok_dPdv", "0", V::cijeliBroj, "Zaokruženje na dodatku poreznoj prijavi, decimala:", izvjestaji},
        {"biraSeArtikalPo", "0", V::tekst, "Podrazumijevani način izbora artikla je", osnovno},
        {"gledajNabavke_Velmora", "ne", V::daNe, "Prati nabavke pri obradi izlaznih i internih dokumenata?",
         ostalo},
        {"vidiStanjeArtikla", "ne", V::daNe, "Prikazuj stanje artikla pri unosu u dokument?", ostalo},
        {"vidiStanjeArtiklaSaKase", "ne", V::daNe,
         "Za prikaz stanja artikla pri unosu u dokument gledaj i stanje na kasi?", ostalo},
        {"fiskalnaVarijanta", "tring", V::tekst, "Vrsta fiskalnog uređaja", fiskalniUredjaji},
        {"MEP1000_CommandPath", "c:\\temp\\", V::folder, "Putanja za fiskalne komande", fiskalniUredjaji,
         "MEP-1000"},
        {"TRING_CommandPath", "c:\\tring\\xml\\", V::folder, "Putanja za fiskalne komande", fiskalniUredjaji,
         "TRING"},
        {"TRING_AnswerPath", "c:\\tring\\xml\\odgovori\\", V::folder, "Putanja za fiskalne odgovore",
         fiskalniUredjaji, "TRING"},
        {"TRING_radiInicijalizaciju", "da", V::daNe, "Radi inicijalizaciju?", fiskalniUredjaji, "TRING"},
        {"TRING_operatorId", "0", V::tekst, "ID operatera", fiskalniUredjaji, "TRING"},
        // A one-character placeholder until the operator's own password is typed in.
        {"TRING_operatorLozinka", "0", V::tekst, "Lozinka operatera", fiskalniUredjaji, "TRING"},
        {"sadrzajDokumenta", "artikli", V::tekst, "Sadržaj dokumenta/šta se fakturiše:", osnovno},
        {"gradjevinskaFirma", "ne", V::daNe, "Građevinska firma?", osnovno},
        {"kontaFirmaBr", "", V::cijeliBroj, "ako se koriste konta iz druge firme, to je firma br.", ostalo},
        {"partneriFirmaBr", "", V::cijeliBroj, "ako se koriste partneri iz druge firme, to je firma br.",
         ostalo},
        {"azurirajdpdv", "da", V::daNe, "Ažuriraj dodatak poreznoj prijavi", izvjestaji},
        {"azurirajPrihodeIRashode", "da", V::daNe, "Ažuriraj prihode i rashode radi kontiranja", izvjestaji},
        {"uslovZaKontaZalihe", "101;120;132;133;511;6011;6012;6110;", V::tekst,
         "Uslov koji obuhvata konta zalihe", ostalo},
        {"hcpSilentMode", "da", V::daNe,
         "Silent mode (tihi mod, bez mnoštva prozora za čekanje na odgovore FP-a)", fiskalniUredjaji, "HCP"},
        {"hcpOsnovniFolder", "c:\\hcp", V::folder, "Osnovni direktorij za hcp-fajlove (npr. c:\\hcp)",
         fiskalniUredjaji, "HCP"},
        {"placanjeUNaturiNaFakturi", "ne", V::daNe,
         "Iznos plaćanja u naturi prikazivati i na unosu dokumenta?", osnovno},
        {"KUFuKPIRvufRobeID", "1", V::cijeliBroj, "ID vrste ulazne fakture za robu i materijal (KUF->KPIR)",
         izvjestaji},
        {"cijenuUzmiSaMatDok", "ne", V::daNe,
         "Cijenu uzmi sa materijalnih dokumenata (kalkulacija/nivelacija)", ostalo},
        {"defOsnovPrihodaZaKontKIF", "roba", V::tekst,
         "Default osnov prihoda na koji se raspoređuje iznos fakture", izvjestaji},
        {"TREMOL_CommandPath", "c:\\tremol\\xml\\upiti\\", V::folder, "Putanja za fiskalne komande",
         fiskalniUredjaji, "TREMOL"},
        {"TREMOL_AnswerPath", "c:\\tremol\\xml\\odgovori\\", V::folder, "Putanja za fiskalne odgovore",
         fiskalniUredjaji, "TREMOL"},
        {"TREMOL_ErrorPath", "c:\\tremol\\xml\\greske\\", V::folder, "Putanja za izvještaje o greškama",
         fiskalniUredjaji, "TREMOL"},
        {"TREMOL_omogucenResetArtikala", "ne", V::daNe, "Omogućen reset artikala?", fiskalniUredjaji,
         "TREMOL"},
        {"TREMOL_operatorId", "", V::tekst, "ID operatera", fiskalniUredjaji, "TREMOL",
         "Ako ne pratite promet po radnicima, ostavite prazno!"},
        {"TREMOL_operatorLozinka", "", V::tekst, "Lozinka operatera", fiskalniUredjaji, "TREMOL"},
        {"TREMOL_restartServisa", "", V::tekst, "Komanda za ponovno pokretanje servisa", fiskalniUredjaji,
         "TREMOL", "Program i argumenti, bez ljuske; prazno: servis se ne pokreće iz programa."},

        // Company settings the documents and the stock line read that the window does not show.
        {"vrstakalkPrometKase", "41", V::tekst, "Vrsta kalkulacije prometa kase", {}},
        {"kontaVP", "\"VP\"", V::tekst, "Konta veleprodaje (šifre u navodnicima, odvojene zarezom)", {}},
        {"kontaMP", "\"MP\"", V::tekst, "Konta maloprodaje (šifre u navodnicima, odvojene zarezom)", {}},
        {"otkljucajIDnovogArtikla", "ne", V::daNe, "Omogućiti upis ID-a novog artikla?", {}},
        {"prioritetSifArt", "", V::tekst, "Prioritet šifara artikla", {}},

        // The installation's settings, shared by every company: the global settings window's.
        globalna("vecaRezolucijaEkrana", "1", V::tekst, "Koeficijent uvećanja"),
        globalna("zajednickaTabelaArtikala_fid", "0", V::tekst, "Zajednički za sve firme?",
                 grupaGlobalnih::sifrarnik),
        globalna("konvZnakovaZaDos", "ne", V::tekst, "Konverzija znakova za DOS-štampu"),
        globalna("dodatniAlijasiZaVirmane", "", V::tekst, "Dodatni alijasi za Obr.pl.->Virman"),
        globalna("omoguciMinimiziranje", "ne", V::daNe, "Omogući minimiziranje?"),
        globalna("TEVOS_osnovnaBoja", "system", V::tekst, "Šema boja"),
        globalna("Tarsin_vidiUkupneTroskove", "da", V::daNe, "prikaži ukupne troškove",
                 grupaGlobalnih::tarsin),
        globalna("Tarsin_vidiUkupno", "da", V::daNe, "prikaži ukupne iznose", grupaGlobalnih::tarsin),
        globalna("identBrojPartneraObavezan", "ne", V::daNe,
                 "obavezan unos identifikacionog broja partnera?"),
        // The toggles of the company selection.
        globalna("radijeBirajFirmuKucanjemSifre", "ne", V::daNe, "Preferirano biranje firme kucanjem šifre",
                 grupaGlobalnih::podesenja),
        globalna("printToTxt", "ne", V::daNe, "Omogući tekstualno štampanje dokumenata",
                 grupaGlobalnih::podesenja),
        globalna("nalogKoristiID2", "ne", V::daNe, "Vrstu finansijskog naloga biraj preko alternativne šifre",
                 grupaGlobalnih::podesenja),
        globalna("partnerKoristiID2", "ne", V::daNe, "Partnera biraj preko alternativne šifre",
                 grupaGlobalnih::podesenja),
        globalna("maksimizirajIzbFirme", "ne", V::daNe, "Pokreni maksimiziran prozor izbora firme",
                 grupaGlobalnih::podesenja),
        globalna("skloniStareFirme", "ne", V::daNe, "Skloni \"stare\" firme", grupaGlobalnih::podesenja),
    };
    return postavke;
}

// A linear scan over the whole table on each call, which is cheap for a table of this size.
// Comparison is exact and case-sensitive.
const Postavka& nadjiPostavku(std::string_view id) {
    for (const Postavka& p : registarPostavki())
        if (p.id == id) return p;
    // An unknown id fails loudly instead of yielding a default, so a misspelt id shows up on its
    // first use.
    throw std::invalid_argument("Nepoznata postavka " + std::string(id));
}

std::string pocetnaVrijednost(const Postavka& postavka) {
    // The month is read at call time, not when the table is built, so a long-running process picks
    // up the new month after midnight.
    return postavka.pocetnaJeTekuciMjesec ? tekuciMjesec() : std::string(postavka.pocetna);
}

std::string pocetnaVrijednost(std::string_view id) {
    return pocetnaVrijednost(nadjiPostavku(id));
}

// Only the exact text "da" counts as yes; "ne", an empty text, "DA" or " da" all give false.
bool pocetnoDaNe(std::string_view id) {
    return pocetnaVrijednost(id) == "da";
}

int pocetniBroj(std::string_view id) {
    const std::string tekst = pocetnaVrijednost(id);
    int broj = 0;
    // from_chars accepts an optional leading minus but no plus sign or leading whitespace. An
    // empty text such as kontaFirmaBr's "" sets ec to invalid_argument, and a value beyond int
    // sets result_out_of_range; both lead to the throw below.
    auto [end, ec] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    // The end check rejects trailing text: for "5x", from_chars reads 5 and stops at "x", so end
    // falls short of the text's end and the call throws instead of returning 5.
    if (ec != std::errc() || end != tekst.data() + tekst.size())
        throw std::logic_error("Postavka " + std::string(id) + " nema cijeli broj za početnu vrijednost");
    return broj;
}

double pocetniDecimalniBroj(std::string_view id) {
    // The text is handed to procitajBroj from bosnian_number.h, and its empty result is the only
    // failure this function checks for.
    const std::optional<double> broj = procitajBroj(pocetnaVrijednost(id));
    if (!broj) throw std::logic_error("Postavka " + std::string(id) + " nema broj za početnu vrijednost");
    return *broj;
}

} // namespace velmora
