#pragma once
// Text measuring for page layout, from the same fonts the PDF shows: Carlito for Calibri (and
// for Verdana and Tahoma, which the PDF draws with Calibri's glyphs), Liberation Serif and
// Sans for Times New Roman and Arial, and a fixed 600 for Courier and every other name,
// which the PDF draws in Courier.

#include <cstdint>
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

// The measure of a font as a report definition names it. Font files are read once per
// process; a missing one raises PdfError.
const TextMeasure& MeasureFor(std::string_view fontName, bool bold, bool italic);

} // namespace velmora::pdf
