/*
 * Checks settings that are pasted into SQL as lists of quoted codes, and builds the database
 * prefix, placeholder substitutions and dot-decimal numbers for statements. Both list checks share
 * one regex fragment and one throwing helper. Their regexes are compiled once, on first use.
 */
#include "documents/stock_sql.h"

#include "core/bosnian_number.h"
#include "core/db/error.h"
#include "core/db/identifier.h"

#include <algorithm>
#include <regex>

namespace velmora {

namespace {

// A code may hold anything but the quote that closes it, a backslash or a control byte,
// so the list stays a list of literals whatever the codes are.
const std::string sifra = R"("[^"\\\x00-\x1f]*")";
// One code, then any number of comma-separated codes, with whitespace around each. "\"VP\",
// \"MP\"" matches; an empty text or a trailing comma does not.
const std::string lista = R"(\s*)" + sifra + R"(\s*(,\s*)" + sifra + R"(\s*)*)";

// regex_match needs the whole value to fit the pattern. The value is returned by reference, so it
// must outlive the caller's use of the result.
const std::string& provjerena(const std::string& postavka, const std::string& vrijednost,
                              const std::regex& oblik, const std::string& primjer) {
    if (!std::regex_match(vrijednost, oblik))
        throw db::DbError(0, "Postavka " + postavka + " nije ispravna: očekuje se " + primjer +
                                 ", a upisano je: " + vrijednost);
    return vrijednost;
}

} // namespace

// An empty name gives no prefix, leaving table names unqualified.
std::string prefiksBaze(const std::string& baza) {
    return baza.empty() ? std::string() : db::checkedIdentifier(baza) + ".";
}

const std::string& provjerenaListaSifri(const std::string& postavka, const std::string& vrijednost) {
    static const std::regex oblik(lista);
    return provjerena(postavka, vrijednost, oblik,
                      "lista šifri pod navodnicima odvojenih zarezom, npr. \"VP\",\"VP2\"");
}

const std::string& provjerenaListaUZagradi(const std::string& postavka, const std::string& vrijednost) {
    static const std::regex oblik(R"(\s*\()" + lista + R"(\)\s*)");
    return provjerena(
        postavka, vrijednost, oblik,
        "lista šifri pod navodnicima odvojenih zarezom, u zagradi, npr. (\"00\",\"10\",\"101\")");
}

// The search resumes after the inserted value, so a value that contains the placeholder is not
// replaced again. For example, "#a##a#" with "#a#"→"x" gives "xx".
std::string zamijeni(std::string tekst, std::string_view oznaka, std::string_view vrijednost) {
    for (auto mjesto = tekst.find(oznaka); mjesto != std::string::npos;
         mjesto = tekst.find(oznaka, mjesto + vrijednost.size()))
        tekst.replace(mjesto, oznaka.size(), vrijednost);
    return tekst;
}

// 4.5 with two decimals gives "4,50" from napisiBroj, which becomes "4.50".
std::string brojSaTackom(double broj, int decimala) {
    std::string tekst = napisiBroj(broj, decimala);
    std::replace(tekst.begin(), tekst.end(), ',', '.');
    return tekst;
}

} // namespace velmora
