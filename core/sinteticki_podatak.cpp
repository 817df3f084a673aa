/*
 * Splits a cell name into its upper-cased leading letters, turned into a zero-based column, and
 * the row number after them.
 */
#include "core/sinteticki_podatak.h"

#include <cctype>
#include <cstdlib>

namespace velmora {

int kolonaCelije(const std::string& slova) {
    if (slova.size() == 1) return slova[0] - 65;
    // "AA" gives 26*65+65-1729 = 26 and "BA" gives 26*66+65-1729 = 52; three or more letters give
    // -1.
    if (slova.size() == 2) return 26 * slova[0] + slova[1] - 1729;
    return -1;
}

TSintetickiPodatak::TSintetickiPodatak(const std::string& celija_, db::Value vrijednost_)
    : celija(celija_), vrijednost(std::move(vrijednost_)) {
    std::string letters;
    std::size_t i = 0;
    while (i < celija.size() && std::isalpha(static_cast<unsigned char>(celija[i])))
        letters += static_cast<char>(std::toupper(static_cast<unsigned char>(celija[i++])));
    kolona = kolonaCelije(letters);
    red = std::atoi(celija.c_str() + i);
}

} // namespace velmora
