/*
 * Turns the supplement's fields into cell addresses and texts, finds the template and the target
 * file for a company and period, and fills a copy of the template. celijeDodatka checks the
 * identification number and the two period dates, reports each problem through the prompt and
 * leaves out the cells it concerns. kreirajExcelDodatka deletes the old target, copies the
 * template, writes the non-empty cells through fillWorkbookCells and reports any cell that was not
 * written. kreirajExcelFajlDodatka connects these steps: the macro parameter first, then the
 * paths, then the export. The paths are needed before anything is deleted or copied.
 */
#include "books/excel_dodatka.h"

#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/text_case.h"
#include "core/workbook.h"

#include <cctype>
#include <system_error>

namespace velmora::books {

namespace {

namespace fs = std::filesystem;

// True only for a non-empty run of ASCII digits. The cast to unsigned char keeps isdigit defined
// for bytes above 127, such as those of UTF-8 text.
bool samoCifre(const std::string& tekst) {
    for (char c : tekst)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !tekst.empty();
}

// "dd.mm.yyyy" of a day of the calendar.
bool jeDatum(const std::string& tekst) {
    // The shape is checked first, so the substr and stoi calls below cannot go out of range or
    // throw. For example "29.02.2024" passes, and "29.02.2023" fails at the day count because 2023
    // is not a leap year.
    if (tekst.size() != 10 || tekst[2] != '.' || tekst[5] != '.') return false;
    const std::string dan = tekst.substr(0, 2), mjesec = tekst.substr(3, 2), godina = tekst.substr(6, 4);
    if (!samoCifre(dan) || !samoCifre(mjesec) || !samoCifre(godina)) return false;
    const int d = std::stoi(dan), m = std::stoi(mjesec), g = std::stoi(godina);
    if (m < 1 || m > 12 || d < 1 || g < 1) return false;
    static const int dana[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool prestupna = (g % 4 == 0 && g % 100 != 0) || g % 400 == 0;
    return d <= dana[m - 1] + (m == 2 && prestupna ? 1 : 0);
}

// J..Q of a row: the day's two digits, the month's two and the year's four.
void celijeDatuma(std::vector<TSintetickiPodatak>& celije, const std::string& datum, int red) {
    // Needs a date that has already passed jeDatum. For example "05.03.2024" gives "05032024", one
    // digit per cell from J to Q: J "0", K "5", L "0", M "3", N "2", O "0", P "2", Q "4".
    const std::string cifre = datum.substr(0, 2) + datum.substr(3, 2) + datum.substr(6, 4);
    for (std::size_t i = 0; i < cifre.size(); ++i)
        celije.emplace_back(std::string(1, static_cast<char>('J' + i)) + std::to_string(red),
                            db::Value(cifre.substr(i, 1)));
}

// A null value becomes an empty text, and kreirajExcelDodatka treats that as an empty box and does
// not write it.
std::string tekstCelije(const TSintetickiPodatak& celija) {
    return celija.vrijednost.isNull() ? std::string() : celija.vrijednost.asString();
}

} // namespace

std::vector<TSintetickiPodatak> celijeDodatka(const PoljaDodatka& polja, Prompt& prompt) {
    std::vector<TSintetickiPodatak> celije;
    auto dodaj = [&celije](const char* adresa, const std::string& tekst) {
        celije.emplace_back(adresa, tekst);
    };
    dodaj("B4", polja.naziv);
    dodaj("B6", polja.adresa);
    dodaj("B8", polja.telefon);
    dodaj("B9", polja.djelatnost);
    dodaj("K9", polja.preteznaDjelatnost);

    const std::string& id = polja.idBroj;
    // An id of 13 or more characters gives its last 12, so "4123456789012" becomes "123456789012".
    // A shorter id is kept whole and passes only if it is exactly 12 digits.
    const std::string dvanaest = id.size() < 13 ? id : id.substr(id.size() - 12);
    if (dvanaest.size() == 12 && samoCifre(dvanaest)) {
        // Digit i goes to column F+i of row 5, so the cells are F5 to Q5.
        for (std::size_t i = 0; i < 12; ++i)
            celije.emplace_back(std::string(1, static_cast<char>('F' + i)) + "5",
                                db::Value(dvanaest.substr(i, 1)));
    } else {
        prompt.message("Problem sa identifikacionim brojem!");
    }
    if (jeDatum(polja.periodOd))
        celijeDatuma(celije, polja.periodOd, 7);
    else
        prompt.message("Problem sa datumom \"od\"!");
    if (jeDatum(polja.periodDo))
        celijeDatuma(celije, polja.periodDo, 8);
    else
        prompt.message("Problem sa datumom \"do\"!");

    // The rows of the supplies start at row 13 and those of the purchases at row 26; a row
    // without an amount or VAT column has no cell there.
    for (int dpdv = 1; dpdv <= 10; ++dpdv) {
        // Supply row dpdv is sheet row 12+dpdv, so rows 1 to 10 fall on 13 to 22. Rows 7 and 10
        // have no amount cell, and only rows 6 to 10 have a VAT cell.
        const std::string red = std::to_string(12 + dpdv);
        if (dpdv != 7 && dpdv != 10) celije.emplace_back("F" + red, db::Value(polja.isporuka(dpdv).iznos));
        if (dpdv >= 6) celije.emplace_back("L" + red, db::Value(polja.isporuka(dpdv).pdv));
    }
    for (int dpdv = 1; dpdv <= 9; ++dpdv) {
        // Purchase row dpdv is sheet row 25+dpdv, so rows 1 to 9 fall on 26 to 34. Rows 7 and 9
        // have no amount cell, and row 1 has no VAT cell.
        const std::string red = std::to_string(25 + dpdv);
        if (dpdv != 7 && dpdv != 9) celije.emplace_back("F" + red, db::Value(polja.nabavka(dpdv).iznos));
        if (dpdv >= 2) celije.emplace_back("L" + red, db::Value(polja.nabavka(dpdv).pdv));
    }
    dodaj("F38", polja.zalihe);
    dodaj("B41", polja.mjesto);
    dodaj("E41", polja.datum);
    dodaj("K41", polja.odgovornoLice);
    return celije;
}

std::optional<PutanjeExcelaDodatka> putanjeExcelaDodatka(int firmaId, const std::string& periodOd,
                                                         bool saMakrom) {
    // The date is checked before the substr calls that take the year and the month from it.
    if (!jeDatum(periodOd)) return std::nullopt;
    std::string firma = std::to_string(firmaId);
    // A single-digit id is padded, so company 7 with "01.03.2024" gives "dpdv_f07_g2024m03".
    if (firma.size() < 2) firma.insert(firma.begin(), '0');
    const std::string naziv = "dpdv_f" + firma + "_g" + periodOd.substr(6, 4) + "m" + periodOd.substr(3, 2);
    const std::string nastavak = saMakrom ? ".xlsm" : ".xlsx";
    PutanjeExcelaDodatka putanje{mapWindowsPath("c:\\tevos\\obrasci\\dpdv" + nastavak),
                                 mapWindowsPath("c:\\tevos\\arhiva\\" + naziv + nastavak)};
    // An installation that has only the template of the older format is told what to do
    // with it, instead of being told that the template is missing.
    const fs::path stari = mapWindowsPath("c:\\tevos\\obrasci\\dpdv.xls");
    std::error_code greska;
    // The error_code overloads turn a filesystem error into "does not exist" instead of throwing.
    // The fallback applies only when the file without macros was asked for.
    if (!saMakrom && !fs::exists(putanje.obrazac, greska) && fs::exists(stari, greska)) {
        putanje.obrazac = stari;
        putanje.cilj = mapWindowsPath("c:\\tevos\\arhiva\\" + naziv + ".xls");
    }
    return putanje;
}

std::optional<std::vector<UnwrittenCell>>
kreirajExcelDodatka(const PoljaDodatka& polja, const PutanjeExcelaDodatka& putanje, Prompt& prompt,
                    const std::function<bool(const std::filesystem::path&)>& otvori) {
    // An older-format template is reported before anything is deleted.
    if (isOlderWorkbookFormat(putanje.obrazac)) {
        prompt.message(olderFormatMessage(putanje.obrazac));
        return std::nullopt;
    }
    std::error_code greska;
    // Removing a missing target is not an error. The old target must go first, because copy_file
    // with its default options fails when the target already exists.
    fs::remove(putanje.cilj, greska);
    if (greska) {
        prompt.message("Ne mogu obrisati fajl: " + putanje.cilj.string());
        return std::nullopt;
    }
    // A failure to create the folder is not reported here. The error is cleared so that the copy
    // step below reports it as a failed copy.
    fs::create_directories(putanje.cilj.parent_path(), greska);
    greska.clear();
    // Checking for a regular file first means a missing template, or a folder in its place, also
    // gets the copy-failure message.
    if (!fs::is_regular_file(putanje.obrazac, greska) ||
        !fs::copy_file(putanje.obrazac, putanje.cilj, greska) || greska) {
        fs::remove(putanje.cilj, greska); // a half-written copy is not left behind
        prompt.message("NEUSPJEŠNO KOPIRANJE OBRASCA " + putanje.obrazac.string() + " -> " +
                       putanje.cilj.string());
        return std::nullopt;
    }

    // This call may show the validation messages of celijeDodatka. Empty texts are dropped, so the
    // template keeps its own content in those cells.
    std::vector<CellText> tekstovi;
    for (const TSintetickiPodatak& celija : celijeDodatka(polja, prompt))
        if (const std::string tekst = tekstCelije(celija); !tekst.empty())
            tekstovi.push_back({celija.celija, tekst});
    std::vector<UnwrittenCell> neupisane;
    try {
        neupisane = fillWorkbookCells(putanje.cilj, listDodatka, tekstovi);
    } catch (const WorkbookError& e) {
        fs::remove(putanje.cilj, greska); // an unfilled copy would pass for the supplement
        prompt.message(e.what());
        return std::nullopt;
    }

    // One message lists every unwritten cell with its address, the text meant for it and the
    // reason. When the message is shown, the user is not asked to open the file.
    if (!neupisane.empty()) {
        std::string poruka = "Nisu upisane sve ćelije u Excel fajl \"" + putanje.cilj.string() + "\":";
        for (const UnwrittenCell& celija : neupisane) {
            std::string vrijednost;
            for (const CellText& t : tekstovi)
                if (t.address == celija.address) vrijednost = t.text;
            poruka += "\n" + celija.address + " (\"" + vrijednost + "\"): " + celija.reason;
        }
        prompt.message(poruka);
        return neupisane;
    }
    // The question names the file, so that whoever declines to open it still knows where it is.
    if (otvori &&
        prompt.question("Excel fajl je snimljen:\n" + putanje.cilj.string() +
                        "\nOtvoriti odgovarajući excel-fajl?") &&
        !otvori(putanje.cilj))
        prompt.message("Greška pri pokušaju otvaranja fajla!");
    return neupisane;
}

std::optional<std::filesystem::path>
kreirajExcelFajlDodatka(const PoljaDodatka& polja, int firmaId, TDistributerParametara& parametri,
                        Prompt& prompt, const std::function<bool(const std::filesystem::path&)>& otvori) {
    // The value is lowercased, so "DA" also means macros. Any value other than "da", not only
    // "ne", selects ".xlsx".
    const bool saMakrom = lowerCase(parametri.sgetParam("dPdvExcelSaMakrom", "da")) == "da";
    const auto putanje = putanjeExcelaDodatka(firmaId, polja.periodOd, saMakrom);
    if (!putanje) {
        prompt.message("Problem sa datumom \"od\"!");
        return std::nullopt;
    }
    const auto neupisane = kreirajExcelDodatka(polja, *putanje, prompt, otvori);
    // A partly written file stays on disk, but no path is returned for it.
    if (!neupisane || !neupisane->empty()) return std::nullopt;
    return putanje->cilj;
}

} // namespace velmora::books
