/*
 * Lists the three compact Calibri programs and the glyph names they hold: each entry gives a
 * /BaseFont, the Windows path of its program file and whether it is italic.
 */
#include "reports/pdf/calibri_programs.h"

#include "reports/pdf/cp1250.h"
#include "reports/pdf/glyph_names.h"

namespace velmora::pdf {

const std::vector<CalibriSubset>& CalibriSubsets() {
    static const std::vector<CalibriSubset> subsets = {
        {"EZUDBZ+Calibri", "c:\\tevos\\fontovi\\41_13.txt", false},
        {"HJHNJG+Calibri,Italic", "c:\\tevos\\fontovi\\43_17.txt", true},
        {"EZUDBZ+Calibri,Italic", "c:\\tevos\\fontovi\\45_20.txt", true},
    };
    return subsets;
}

std::vector<std::string_view> SubsetGlyphNames() {
    std::vector<std::string_view> names;
    // The counter is an int so the loop can end after 255; a uint8_t counter would wrap to 0 and
    // never stop.
    for (int code = kCalibriFirstChar; code <= kCalibriLastChar; ++code)
        names.push_back(GlyphName(Cp1250ToUnicode(static_cast<std::uint8_t>(code))));
    return names;
}

} // namespace velmora::pdf
