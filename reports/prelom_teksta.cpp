/*
 * Breaks and centres UTF-8 text by character count rather than by bytes. pocetciZnakova lists
 * where each character starts, so both functions cut only at character boundaries.
 */
#include "reports/prelom_teksta.h"

#include <string_view>

namespace velmora::reports {
namespace {

// Byte offsets where each character starts, and the end.
std::vector<std::size_t> pocetciZnakova(std::string_view t) {
    std::vector<std::size_t> p;
    for (std::size_t i = 0; i < t.size(); ++i)
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) p.push_back(i);
    p.push_back(t.size());
    return p;
}

bool prelomniZnak(char c) { return c == '\t' || c == ' ' || c == ',' || c == '-' || c == '.'; }

} // namespace

std::vector<std::string> prelomiTekst(const std::string& tekst, int sirina) {
    const auto p = pocetciZnakova(tekst);
    const std::size_t znakova = p.size() - 1;
    std::vector<std::string> redovi;
    // A non-positive width or text that already fits gives a single line; empty text gives one
    // empty line.
    if (sirina <= 0 || znakova <= static_cast<std::size_t>(sirina)) {
        redovi.push_back(tekst);
        return redovi;
    }
    std::size_t pocetak = 0;
    while (pocetak < znakova) {
        std::size_t kraj = std::min(znakova, pocetak + static_cast<std::size_t>(sirina));
        if (kraj < znakova) {
            // The search goes backward for a break character, and the line ends just after it, so
            // that character stays on the earlier line. With none, the cut falls at exactly sirina
            // characters. Example: "ab cd ef" at width 4 gives "ab ", "cd " and "ef".
            for (std::size_t i = kraj; i > pocetak; --i) {
                // Break characters are all ASCII, so testing the first byte of each character is
                // enough.
                if (prelomniZnak(tekst[p[i - 1]])) {
                    kraj = i;
                    break;
                }
            }
        }
        redovi.push_back(tekst.substr(p[pocetak], p[kraj] - p[pocetak]));
        pocetak = kraj;
    }
    return redovi;
}

std::string centrirajRed(const std::string& red, int sirina) {
    const std::size_t a = red.find_first_not_of(" \t");
    // A blank line becomes sirina spaces.
    if (a == std::string::npos) return std::string(static_cast<std::size_t>(std::max(sirina, 0)), ' ');
    const std::string t = red.substr(a, red.find_last_not_of(" \t") - a + 1);
    const auto p = pocetciZnakova(t);
    const long long znakova = static_cast<long long>(p.size()) - 1;
    // Text that does not fit keeps its last sirina characters: "abcdef" at width 4 gives "cdef".
    if (znakova >= sirina) return t.substr(p[static_cast<std::size_t>(znakova - std::max(sirina, 0))]);
    const long long slobodno = sirina - znakova;
    // An odd space goes to the right: "ab" at width 5 gets one space before it and two after.
    return std::string(static_cast<std::size_t>(slobodno / 2), ' ') + t +
           std::string(static_cast<std::size_t>(slobodno - slobodno / 2), ' ');
}

} // namespace velmora::reports
