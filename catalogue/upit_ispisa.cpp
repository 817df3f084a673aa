#include "catalogue/upit_ispisa.h"

#include "core/money.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace velmora::catalogue {

const std::array<const char*, 6> UpitIspisa::natpisiIznosa = {
    "Izuzimanja ekonomskih dobara (čl.14.stav 4. Zakona)",
    "Izuzimanje usluga (čl. 14. stav 4. Zakona)",
    "Vrijednost uloženih ekonomskih dobara i usluga",
    "Amortizacija",
    "Knjigovodstvena vrijednost rasknjiženih stalnih sredstava",
    "Rashodi koje nije moguće odbiti (čl. 15. Zakona)",
};

void UpitIspisa::postaviIznos(std::size_t i, double iznos) {
    iznosi_.at(i) = zaokruzi(iznos, 2);
}

bool UpitIspisa::upisiIznos(std::size_t i, const std::string& tekst) {
    if (i >= iznosi_.size()) throw std::out_of_range("iznos");
    const std::optional<double> iznos = procitajIznos(tekst);
    if (!iznos) return false;
    postaviIznos(i, *iznos);
    return true;
}

std::optional<double> procitajIznos(const std::string& tekst) {
    std::string t;
    for (char c : tekst)
        if (!std::isspace(static_cast<unsigned char>(c))) t += c == ',' ? '.' : c;
    if (t.empty()) return 0.0;
    if (t.front() == '+') t.erase(0, 1);
    int tacaka = 0, cifara = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if (c == '.')
            ++tacaka;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            ++cifara;
        else if (!(c == '-' && k == 0))
            return std::nullopt;
    }
    if (tacaka > 1 || cifara == 0) return std::nullopt;
    double vrijednost = 0;
    auto [kraj, greska] = std::from_chars(t.data(), t.data() + t.size(), vrijednost);
    if (greska != std::errc() || kraj != t.data() + t.size()) return std::nullopt;
    return vrijednost;
}

} // namespace velmora::catalogue
