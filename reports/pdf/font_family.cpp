/*
 * Returns the first family whose name occurs in fontName, case-sensitively: "Courier New" gives
 * Courier, "Calibri Light" gives Calibri and "arial" gives Other.
 */
#include "reports/pdf/font_family.h"

#include <utility>

namespace velmora::pdf {

FontFamily FontFamilyOf(std::string_view fontName) {
    constexpr std::pair<std::string_view, FontFamily> kFamilies[] = {
        {"Times New Roman", FontFamily::TimesNewRoman},
        {"Verdana", FontFamily::Verdana},
        {"Courier", FontFamily::Courier},
        {"Calibri", FontFamily::Calibri},
        {"Tahoma", FontFamily::Tahoma},
        {"Arial", FontFamily::Arial},
    };
    for (const auto& [name, family] : kFamilies)
        if (fontName.find(name) != std::string_view::npos) return family;
    return FontFamily::Other;
}

} // namespace velmora::pdf
