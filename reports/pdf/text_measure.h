#pragma once
// Text measuring for page layout, from the same fonts the PDF shows: Carlito for Calibri (and
// for Verdana and Tahoma, which the PDF draws with Calibri's glyphs), Liberation Serif for
// Times New Roman, and a fixed 600 for Courier and every other name, Arial included, which
// the PDF draws in Courier. Bold text is drawn with the regular glyphs outlined by a thin
// stroke, so it is as wide as regular text. The preview draws with the same faces and the
// same measure, so the PDF and the preview agree.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velmora::pdf {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // Advance width of one Windows-1250 code, in thousandths of the font size, rounded as the
    // PDF /Widths arrays are.
    virtual int Advance(std::uint8_t code) const = 0;
    // Ascent plus descent, in thousandths of the font size.
    virtual int LineHeight() const = 0;

    // Width in points of Windows-1250 text at the given size.
    double TextWidth(std::string_view cp1250Text, double sizePoints) const;
};

// The measure of a font as a report definition names it, in the face the PDF draws it with.
// Font files are read once per process; a missing one raises PdfError.
const TextMeasure& MeasureFor(std::string_view fontName, bool italic);

// The installed font file with the glyphs and advances the PDF shows for a font name: the
// embedded Carlito, or the face viewers put in for the fonts the PDF names without
// embedding them (Liberation Serif for Times New Roman, Liberation Mono for Courier New).
std::filesystem::path DrawnFontFile(std::string_view fontName, bool italic);

} // namespace velmora::pdf
