#include "reports/pdf/calibri_programs.h"

#include "reports/pdf/glyph_names.h"

namespace velmora::pdf {

const std::vector<CalibriSubset>& CalibriSubsets() {
    static const std::vector<CalibriSubset> subsets = {
        {"EZUDBZ+Calibri", "c:\\tevos\\fontovi\\41_13.txt", false, 32, 95, 0, {}},
        {"HJHNJG+Calibri,Italic", "c:\\tevos\\fontovi\\43_17.txt", true, 32, 158, 32,
         {"Ccaron", "Cacute", "Dcroat", "ccaron", "cacute", "dcroat", "space"}},
        {"EZUDBZ+Calibri,Italic", "c:\\tevos\\fontovi\\45_20.txt", true, 32, 95, 0, {}},
    };
    return subsets;
}

std::vector<std::string_view> SubsetGlyphNames(const CalibriSubset& subset) {
    std::vector<std::string_view> names;
    for (int code = subset.firstChar; code <= subset.lastChar; ++code) {
        const auto difference = static_cast<std::size_t>(code - subset.firstDifference);
        if (code >= subset.firstDifference && difference < subset.differences.size())
            names.push_back(subset.differences[difference]);
        else
            names.push_back(GlyphName(WinAnsiToUnicode(static_cast<std::uint8_t>(code))));
    }
    return names;
}

} // namespace velmora::pdf
