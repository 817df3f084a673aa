/*
 * Proposes the next code after the largest existing one, and reads that largest code from the
 * database. sljedecaSifra splits the code into a fixed start and a trailing run of digits. The
 * helpers turn the prefix's length in characters into bytes, so a multi-byte prefix letter is
 * never split. The digits are raised by one as text.
 */
#include "catalogue/sljedeca_sifra.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

#include <algorithm>

namespace velmora::catalogue {

namespace {

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// Bytes taken by the first `znakova` characters of a UTF-8 text (all of it when shorter).
std::size_t bajtovaZnakova(const std::string& tekst, std::size_t znakova) {
    // Each step passes one lead byte and its continuation bytes (10xxxxxx); for "Čx" and one
    // character the result is 2.
    std::size_t i = 0;
    for (std::size_t n = 0; i < tekst.size() && n < znakova; ++n) {
        ++i;
        while (i < tekst.size() && (static_cast<unsigned char>(tekst[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

// Counts the bytes that are not continuation bytes, which is the number of UTF-8 characters.
std::size_t brojZnakova(const std::string& tekst) {
    return static_cast<std::size_t>(std::count_if(
        tekst.begin(), tekst.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A decimal number of any length plus one, without leading zeros.
std::string uvecajZaJedan(const std::string& cifre) {
    // Leading zeros go first: "0099" becomes "99", then carries to "00" and returns "100". An
    // all-zero "000" becomes "" and returns "1".
    std::string broj = cifre.substr(std::min(cifre.find_first_not_of('0'), cifre.size()));
    for (auto it = broj.rbegin(); it != broj.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return broj;
        }
        *it = '0';
    }
    return "1" + broj;
}

} // namespace

std::string sljedecaSifra(const std::string& najveca, const std::string& prefiks, NuleSifre nule) {
    // k moves left over the trailing digits and is then pushed back to the prefix's end. With
    // "AB12" and prefix "AB1", the cut moves from 2 to 3, so "AB1" is kept and "2" becomes "3":
    // "AB13".
    std::size_t k = najveca.size();
    while (k > 0 && cifra(najveca[k - 1]))
        --k;
    k = std::max(k, bajtovaZnakova(najveca, brojZnakova(prefiks)));
    const std::string pocetak = najveca.substr(0, k);
    const std::string cifre = najveca.substr(k);
    // A code with no digits after the cut, such as "AB" with prefix "AB", gives "AB1".
    if (cifre.empty()) return pocetak + "1";
    const std::string broj = uvecajZaJedan(cifre);
    if (nule == NuleSifre::DopuniBezPrefiksa && prefiks.empty()) {
        // Nothing typed: the number alone, with zeros up to the largest code's length.
        return std::string(najveca.size() > broj.size() ? najveca.size() - broj.size() : 0, '0') + broj;
    }
    return pocetak + broj;
}

std::string najvecaSifraSaPrefiksom(db::Connection& konekcija, const std::string& tabela,
                                    const std::string& kolona, const std::string& prefiks) {
    // The largest code is the first in descending order under the server's text ordering, so "9"
    // ranks above "10".
    const std::string& k = db::checkedIdentifier(kolona);
    db::ResultSet red =
        konekcija.query("select " + k + " as kbr from " + db::checkedQualifiedIdentifier(tabela) + " where " +
                        k + " like " + konekcija.likePrefix(prefiks) + " order by " + k + " desc limit 0,1");
    return red.empty() ? std::string() : red.at(0, "kbr").asString();
}

} // namespace velmora::catalogue
