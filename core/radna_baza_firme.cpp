#include "core/radna_baza_firme.h"

#include <cstdint>
#include <cstdio>

namespace velmora {

namespace {

constexpr std::size_t najduziNaziv = 64;

// FNV-1a: stable across builds and machines, as the name must be for every workstation.
std::uint64_t otisak(const std::string& tekst) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : tekst) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::string radnaBazaFirme(const std::string& radnaBaza, const std::string& bazaProdaje) {
    const std::string naziv = radnaBaza + "_" + bazaProdaje;
    if (naziv.size() <= najduziNaziv) return naziv;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(otisak(naziv)));
    return naziv.substr(0, najduziNaziv - 17) + "_" + hash;
}

} // namespace velmora
