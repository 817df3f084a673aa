#pragma once
// Builds a compact font program (the "Type1C" form a PDF embeds with /FontFile3) from
// TrueType outlines: quadratic segments become the equivalent cubic ones, without hints.

#include "reports/pdf/truetype_font.h"

#include <string>
#include <vector>

namespace velmora::pdf {

struct CffGlyph {
    std::string name;
    int advance = 0; // font units
    std::vector<Contour> contours;
};

struct CffFontInfo {
    std::string name; // the font's name in the program; the /BaseFont it is embedded under
    std::string notice;
    int unitsPerEm = 1000;
};

// `glyphs` must start with ".notdef", as every compact font program does.
std::string BuildCffFont(const CffFontInfo& info, const std::vector<CffGlyph>& glyphs);

} // namespace velmora::pdf
