// UTF-8 text into the program's Windows-1250 code page.

#include "core/utf8.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/glyph_names.h"

#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

// One conversion: the UTF-8 input, the bytes expected, and how many input characters or bytes
// became '?'.
struct ConversionCase {
    const char* name = nullptr;
    const char* utf8 = nullptr;
    const char* cp1250 = nullptr;
    std::size_t unrepresentable;
};

// A well-formed character outside the code page becomes one '?', while each byte of a malformed
// sequence becomes its own, as the overlong and surrogate cases show.
const ConversionCase kConversions[] = {
    {"Ascii", "Račun br. 12/2024", "Ra\xE8un br. 12/2024", 0},
    {"BosnianLetters", "čćđšžČĆĐŠŽ", "\xE8\xE6\xF0\x9A\x9E\xC8\xC6\xD0\x8A\x8E", 0},
    {"PunctuationOfTheUpperHalf", "€ „citat“ – ‰ •",
     "\x80 \x84"
     "citat\x93 \x96 \x89 \x95",
     0},
    {"NoBreakSpaceAndSymbols", "\u00A0§°±×÷", "\xA0\xA7\xB0\xB1\xD7\xF7", 0},
    {"Empty", "", "", 0},
    {"Cyrillic", "Рачун", "?????", 5},
    {"OutsideTheBasicPlane", "a😀b", "a?b", 1},
    {"LatinLettersOfOtherCodePages", "ñæø", "???", 3},
    {"TruncatedSequence", "ab\xC4", "ab?", 1},
    {"LoneContinuationByte", "a\x80z", "a?z", 1},
    {"OverlongSlash", "\xC0\xAF", "??", 2},
    {"EncodedSurrogate", "\xED\xA0\x80", "???", 3},
};

class PdfCp1250 : public ::testing::TestWithParam<ConversionCase> {};

// Both the bytes and the count are checked, so a right '?' with a wrong count still fails.
TEST_P(PdfCp1250, ConvertsAndCountsWhatItCannot) {
    const auto converted = Utf8ToCp1250(GetParam().utf8);
    EXPECT_EQ(converted.bytes, GetParam().cp1250);
    EXPECT_EQ(converted.unrepresentable, GetParam().unrepresentable);
}

// Each case's name becomes its test name, so names must stay unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Cases, PdfCp1250, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Utf8Of(char32_t c) {
    std::string out;
    velmora::appendUtf8(out, c);
    return out;
}

// Every code from 0x20 up that the page defines must convert back to its own byte through UTF-8;
// Cp1250ToUnicode answers 0 for an undefined code.
TEST(PdfCp1250, EveryDefinedCodeComesBackFromItsCharacterAndHasAGlyphName) {
    int undefined = 0;
    for (int code = 0x20; code < 0x100; ++code) {
        const auto unicode = Cp1250ToUnicode(static_cast<std::uint8_t>(code));
        if (unicode == 0) {
            ++undefined;
            continue;
        }
        const auto back = Utf8ToCp1250(Utf8Of(unicode));
        EXPECT_EQ(back.bytes, std::string(1, static_cast<char>(code))) << "code " << code;
        // 0x7F, a control character, is not required to have a glyph name.
        if (code != 0x7F) {
            EXPECT_FALSE(GlyphName(unicode).empty()) << "code " << code;
        }
    }
    EXPECT_EQ(undefined, 5); // 0x81, 0x83, 0x88, 0x90, 0x98
}

TEST(PdfGlyphNames, NameTheLettersOfBothEncodings) {
    EXPECT_EQ(GlyphName(U'Đ'), "Dcroat");
    EXPECT_EQ(GlyphName(U'ţ'), "tcommaaccent");
    EXPECT_EQ(UnicodeOfGlyphName("Ccaron"), U'Č');
    // Unknown glyph names and undefined WinAnsi codes both answer 0.
    EXPECT_EQ(UnicodeOfGlyphName("no-such-glyph"), 0u);
    EXPECT_EQ(WinAnsiToUnicode(0x80), U'€');
    EXPECT_EQ(WinAnsiToUnicode(0x9F), U'Ÿ');
    EXPECT_EQ(WinAnsiToUnicode(0x8D), 0u);
    EXPECT_EQ(WinAnsiToUnicode(0xE8), U'è');
}

} // namespace
} // namespace velmora::pdf
