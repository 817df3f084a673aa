#pragma once
// The font and style of the next TextOut: which font resource it names, the italic variant,
// the stroke that thickens bold text, and whether it is underlined.

#include <string>
#include <string_view>

namespace velmora::pdf {

class TMyPdfFontStyle {
public:
    // `styleWords` holds the style set as report definitions write it ("[fsBold,fsItalic]");
    // `measuredWidth` is the width of the text about to be written, kept for the underline.
    void SetStyle(std::string_view styleWords, std::string_view fontName, double measuredWidth);

    std::string fontResource = "MFCN";
    std::string italicSuffix;  // "I" or empty
    std::string boldOperators; // "2 Tr 0.5 w\n" or empty: bold is the outline stroked over the fill
    std::string underline;     // "u1" or empty
    double measuredWidth = 0;
};

} // namespace velmora::pdf
