#pragma once
// A number as a Bosnian bookkeeper types it into a field: "250,50", "1.234,56", "1 234,56",
// "-3,5", and the decimal point of older habits ("2.34"). The one reader of every editable
// numeric field; it never depends on the process locale and never truncates silently.
//
// Rules: an optional sign; one decimal separator, a comma or a point; grouping of the whole
// part in threes by spaces or by the separator that is not the decimal one ("1.234,56",
// "1,234.56", "1.234.567"). A lone separator is always the decimal one ("1.234" is 1.234).
// Anything else is refused, and so are more decimals than the field holds unless the extra
// ones are zeros (not after a lone separator with three digits: "1.000" may mean a thousand),
// and a number larger than the field holds.

#include <optional>
#include <string>

namespace velmora {

// What a field can hold: its decimals and the largest number, either way of zero (nothing: any).
struct MjeraPolja {
    std::optional<int> decimale;
    std::optional<double> najvise;
};

struct UneseniBroj {
    double vrijednost = 0;
    std::string tekst; // as stored: a decimal point, no grouping ("-1234.56")
};

enum class GreskaBroja { nijeBroj, previseDecimala, prevelik };

struct CitanjeBroja {
    std::optional<UneseniBroj> broj;
    GreskaBroja greska = GreskaBroja::nijeBroj; // when there is no number
};

CitanjeBroja procitajUneseniBroj(const std::string& tekst, MjeraPolja mjera = {});

// The message for a refused number, naming the field by its caption.
std::string porukaBroja(GreskaBroja greska, const std::string& natpis, const std::string& tekst,
                        MjeraPolja mjera);

} // namespace velmora
