/*
 * Turns a report's style words and font name into what TextOut writes: a font resource name, an
 * italic suffix, bold stroke operators and an underline flag. Courier, Arial and unrecognised
 * families all share "MFCN", the default.
 */
#include "reports/pdf/my_pdf_font_style.h"

#include "reports/pdf/font_family.h"

namespace velmora::pdf {

namespace {

std::string ResourceOf(FontFamily family) {
    switch (family) {
    case FontFamily::TimesNewRoman:
        return "MFTNR";
    case FontFamily::Verdana:
        return "MFVER";
    case FontFamily::Calibri:
        return "MFCAL";
    case FontFamily::Tahoma:
        return "MFTAH";
    case FontFamily::Courier:
    case FontFamily::Arial:
    case FontFamily::Other:
        break;
    }
    return "MFCN";
}

} // namespace

void TMyPdfFontStyle::SetStyle(std::string_view styleWords, std::string_view fontName, double width) {
    // Words are found as substrings, in any order. Each call resets every field, so a style word
    // left out clears that style.
    const auto has = [styleWords](std::string_view word) { return styleWords.find(word) != std::string_view::npos; };
    boldOperators = has("fsBold") ? "2 Tr 0.5 w\n" : "";
    italicSuffix = has("fsItalic") ? "I" : "";
    underline = has("fsUnderline") ? "u1" : "";
    fontResource = ResourceOf(FontFamilyOf(fontName));
    measuredWidth = width;
}

} // namespace velmora::pdf
