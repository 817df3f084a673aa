#pragma once
// The embedded Calibri programs: the whole font behind /MFCAL and three compact programs
// behind /MFVER, /MFVERI and /MFCALI. Calibri itself cannot be shipped, so the programs are
// made from Carlito, which has Calibri's metrics, when the program is installed; the writer
// and the installer both take the programs' contents from here.
//
// Each compact program holds the glyph of every Windows-1250 character (codes 32 to 255), so
// whatever the program writes in these styles, lower case and č ć đ š ž included, is drawn
// and can be extracted again; the fonts are encoded like /MFCAL, in Windows-1250.

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::pdf {

inline constexpr std::string_view kCalibriProgramFile = "c:\\tevos\\fontovi\\calibri.txt";

inline constexpr std::uint8_t kCalibriFirstChar = 32;
inline constexpr std::uint8_t kCalibriLastChar = 255;

struct CalibriSubset {
    std::string_view baseFont;    // the /BaseFont of the font object, subset tag included
    std::string_view programFile; // Windows path of the compressed compact font program
    bool italic;
};

const std::vector<CalibriSubset>& CalibriSubsets();

// The glyph name of every Windows-1250 code from 32 to 255, in order; empty for the codes the
// code page leaves undefined, which are drawn with .notdef. A compact program holds exactly
// these glyphs.
std::vector<std::string_view> SubsetGlyphNames();

} // namespace velmora::pdf
