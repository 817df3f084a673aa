#include "core/iznos_u_koloni.h"

#include "core/format_broja.h"
#include "core/money.h"
#include "core/unos_kolone.h"

#include <cmath>

namespace velmora {

std::optional<std::string> iznosIzvanKolone(const db::Column& kolona, const std::string& natpis,
                                            double vrijednost) {
    const MjeraPolja mjera = mjeraKolone(kolona);
    const int decimale = mjera.decimale.value_or(2);
    if (std::isfinite(vrijednost)) {
        if (!mjera.najvise) return std::nullopt;
        // The largest is computed, so a value that rounds to it is compared with half a unit
        // of its last decimal to spare.
        const double granica = *mjera.najvise + 0.5 * std::pow(10.0, -decimale);
        if (std::fabs(zaokruzi(vrijednost, decimale)) < granica) return std::nullopt;
    }
    const std::string tekst = std::isfinite(vrijednost) ? iznosZaPrikaz(vrijednost, decimale) : "?";
    return porukaBroja(GreskaBroja::prevelik, natpis, tekst, mjera);
}

std::optional<std::string> iznosIzvanKolone(const std::vector<db::Column>& kolone, const std::string& ime,
                                            const std::string& natpis, double vrijednost) {
    for (const db::Column& kolona : kolone)
        if (kolona.name == ime) return iznosIzvanKolone(kolona, natpis, vrijednost);
    return "Polje \"" + natpis + "\": kolona " + ime + " ne postoji.";
}

} // namespace velmora
