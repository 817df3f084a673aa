#pragma once
// The embedded Calibri programs: the whole font behind /MFCAL and three subsets behind
// /MFVER, /MFVERI and /MFCALI. Calibri itself cannot be shipped, so the programs are made
// from Carlito, which has Calibri's metrics, when the program is installed; the writer and
// the installer both take the subsets' contents from here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pdf {

inline constexpr std::string_view kCalibriProgramFile = "c:\\tevos\\fontovi\\calibri.txt";

struct CalibriSubset {
    std::string_view baseFont;    // the /BaseFont of the font object, subset tag included
    std::string_view programFile; // Windows path of the compressed compact font program
    bool italic;
    std::uint8_t firstChar;
    std::uint8_t lastChar;
    // Glyph names that replace WinAnsiEncoding's from `firstDifference` on.
    std::uint8_t firstDifference;
    std::vector<std::string_view> differences;
};

const std::vector<CalibriSubset>& CalibriSubsets();

// The glyph name of every code from firstChar to lastChar, in order; empty where the
// encoding has none. A subset holds exactly these glyphs.
std::vector<std::string_view> SubsetGlyphNames(const CalibriSubset& subset);

} // namespace velmora::pdf
