/*
 * Builds the SQL condition that selects stock accounts from a setting of ";"-separated entries.
 * Each trimmed entry becomes either a LEFT(...) BETWEEN range test or a LIKE prefix test, and the
 * tests are joined with "or" inside "and (...)". Entry texts go through the connection's quote and
 * likePrefix, and the column name is checked as a qualified identifier before anything is built.
 */
#include "books/uslov_konta_zalihe.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

#include <algorithm>
#include <sstream>

namespace velmora::books {

namespace {

// Trims spaces, tabs, CR and LF at both ends; a text made only of these gives an empty string, so
// the caller skips that entry.
std::string bezRazmaka(const std::string& t) {
    const auto prvi = t.find_first_not_of(" \t\r\n");
    if (prvi == std::string::npos) return {};
    return t.substr(prvi, t.find_last_not_of(" \t\r\n") - prvi + 1);
}

// Characters, not bytes, as the server's LEFT counts them.
std::size_t znakova(const std::string& t) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such
    // as "Ž" counts once and n matches the server's character count.
    return static_cast<std::size_t>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string uslovKontaZalihe(const std::string& lista, const std::string& kolona,
                             const db::Connection& konekcija) {
    const std::string& k = db::checkedQualifiedIdentifier(kolona);
    std::string uslovi;
    std::stringstream ss(lista);
    for (std::string stavka; std::getline(ss, stavka, ';');) {
        stavka = bezRazmaka(stavka);
        if (stavka.empty()) continue;
        std::string uslov;
        const auto dvotacka = stavka.find(':');
        if (dvotacka != std::string::npos) {
            const std::string od = bezRazmaka(stavka.substr(0, dvotacka)),
                              doKonta = bezRazmaka(stavka.substr(dvotacka + 1));
            // Example: "31:3190" gives n = 4 and the test LEFT(col,4) BETWEEN '31' AND '3190', so
            // "3155" is inside and "3199" lies past the end.
            const std::size_t n = std::max(znakova(od), znakova(doKonta));
            uslov = "LEFT(" + k + "," + std::to_string(n) + ") BETWEEN " + konekcija.quote(od) + " AND " +
                    konekcija.quote(doKonta);
        } else {
            uslov = k + " LIKE " + konekcija.likePrefix(stavka);
        }
        uslovi += (uslovi.empty() ? "" : " or ") + uslov;
    }
    // With no entry at all, "and 0" keeps the statement valid and selects nothing; an empty "and
    // ()" could not be appended.
    return uslovi.empty() ? "and 0" : "and (" + uslovi + ")";
}

} // namespace velmora::books
