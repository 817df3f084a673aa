/*
 * Amounts of the report dialog. upisiIznos reads the typed text through procitajIznos and stores
 * it through postaviIznos, which rounds to two decimals.
 */
#include "catalogue/upit_ispisa.h"

#include "core/money.h"
#include "core/uneseni_broj.h"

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
    // The index is checked before the text is parsed, so a bad index throws even when the text is
    // not a number.
    if (i >= iznosi_.size()) throw std::out_of_range("iznos");
    const std::optional<double> iznos = procitajIznos(tekst);
    if (!iznos) return false;
    postaviIznos(i, *iznos);
    return true;
}

std::optional<double> procitajIznos(const std::string& tekst) {
    // Empty or whitespace-only text counts as 0 rather than as a rejected number.
    if (tekst.find_first_not_of(" \t") == std::string::npos) return 0.0;
    const CitanjeBroja procitan = procitajUneseniBroj(tekst, {2, std::nullopt});
    // A text the reader rejects gives nullopt, and upisiIznos then returns false and leaves the
    // amount unchanged.
    if (!procitan.broj) return std::nullopt;
    return procitan.broj->vrijednost;
}

} // namespace velmora::catalogue
