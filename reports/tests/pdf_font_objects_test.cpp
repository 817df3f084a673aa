// The twenty font objects, the encodings they declare and the programs they embed.

#include "core/paths.h"
#include "reports/pdf/calibri_programs.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/flate.h"
#include "reports/pdf/glyph_names.h"
#include "reports/pdf/installed_fonts.h"
#include "reports/pdf/pdf_font_objects.h"
#include "reports/pdf/text_measure.h"
#include "reports/tests/pdf_test_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace velmora::pdf {
namespace {

using testing::FileBytes;
using testing::ObjectText;

// Fonts of a new one-page document start at p + 1 = 5.
constexpr int kP = 4;

const std::string& OnePageDocument() {
    static const std::string bytes = testing::SavedBytes("fonts.pdf", [](TMyPDF&) {});
    return bytes;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "code /name /name code /name ..." as code → name.
std::map<int, std::string> Differences(const std::string& object) {
    const auto start = object.find("/Differences [") + 14;
    const auto end = object.find(']', start);
    std::string list = object.substr(start, end - start);
    std::map<int, std::string> names;
    int code = 0;
    for (const auto& word : Words(list)) {
        if (word[0] == '/') names[code++] = word.substr(1);
        else code = std::stoi(word);
    }
    return names;
}

std::vector<int> Widths(const std::string& object) {
    const auto start = object.find("/Widths [") + 9;
    std::vector<int> widths;
    for (const auto& word : Words(object.substr(start, object.find(']', start) - start))) widths.push_back(std::stoi(word));
    return widths;
}

std::int64_t NumberAfter(const std::string& object, const std::string& key) {
    const auto at = object.find(key);
    return at == std::string::npos ? -1 : std::stoll(object.substr(at + key.size()));
}

TEST(PdfFontObjects, DifferencesNameTheWindows1250CharacterOfEachCode) {
    for (const int object : {kP + 1, kP + 9, kP + 16}) {
        const auto differences = Differences(ObjectText(OnePageDocument(), object));
        EXPECT_GT(differences.size(), 50u) << "object " << object;
        for (const auto& [code, name] : differences) {
            const auto expected = Cp1250ToUnicode(static_cast<std::uint8_t>(code));
            if (name == ".notdef") EXPECT_EQ(expected, 0u) << code;
            else if (code == 0xA0) EXPECT_EQ(name, "space");
            else EXPECT_EQ(UnicodeOfGlyphName(name), expected) << "object " << object << " code " << code << " /" << name;
        }
    }
}

TEST(PdfFontObjects, ToUnicodeMapHasItsFixedSizeAndEntries) {
    const auto cmap = ToUnicodeCMap();
    EXPECT_EQ(cmap.size(), 1018u);
    EXPECT_NE(cmap.find("59 beginbfchar\r<80> <20AC>\r<8C> <015A>\r"), std::string::npos);
    EXPECT_NE(cmap.find("\r<A0> <0020>\r"), std::string::npos);
    EXPECT_NE(cmap.find("\r<FF> <02D9>\rendbfchar\r"), std::string::npos);
    EXPECT_NE(ObjectText(OnePageDocument(), kP + 3).find("/Length 1018\r>>\rstream\n"), std::string::npos);
}

// Advances of Carlito (Calibri's metrics) read from the fonts' hmtx tables, in thousandths.
struct HmtxCase {
    const char* characters; // UTF-8, one Windows-1250 code each
    std::vector<int> regular;
    std::vector<int> italic;
};
const HmtxCase kCalibriHmtx = {" AaWčćđšžČĆĐŠŽ",
                               {226, 579, 479, 890, 423, 423, 552, 391, 395, 533, 533, 625, 459, 468},
                               {226, 579, 514, 890, 416, 416, 551, 389, 395, 522, 522, 625, 452, 468}};

TEST(PdfFontObjects, CourierAndCalibriDeclareTheirWidths) {
    const auto courier = Widths(ObjectText(OnePageDocument(), kP + 1));
    EXPECT_EQ(courier, std::vector<int>(226, 600));
    const auto calibri = Widths(ObjectText(OnePageDocument(), kP + 7));
    ASSERT_EQ(calibri.size(), 224u);
    // The space is Calibri's own 226: a wider one printed every gap between words double.
    EXPECT_EQ(std::vector<int>(calibri.begin(), calibri.begin() + 8), (std::vector<int>{226, 326, 401, 498, 507, 715, 682, 221}));
    const auto codes = Utf8ToCp1250(kCalibriHmtx.characters).bytes;
    ASSERT_EQ(codes.size(), kCalibriHmtx.regular.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(calibri[static_cast<std::uint8_t>(codes[i]) - 32], kCalibriHmtx.regular[i]) << "code " << int(static_cast<std::uint8_t>(codes[i]));
    // Every code, as the layout measures it and as the embedded program's hmtx has it for the
    // glyph the encoding names (the no-break space is drawn with the space, the undefined
    // codes with .notdef).
    const auto& measure = MeasureFor("Calibri", false);
    const auto& font = InstalledFont(InstalledFamily::Carlito, false, false);
    for (int code = 32; code <= 255; ++code) {
        const auto name = GlyphName(Cp1250ToUnicode(static_cast<std::uint8_t>(code)));
        const auto glyph = name.empty() ? 0 : font.GlyphOf(UnicodeOfGlyphName(name)).value_or(0);
        EXPECT_EQ(calibri[code - 32], measure.Advance(static_cast<std::uint8_t>(code))) << "code " << code;
        EXPECT_EQ(calibri[code - 32], std::lround(font.AdvanceWidth(glyph) * 1000.0 / font.UnitsPerEm())) << "code " << code;
    }
}

TEST(PdfFontObjects, EmbeddedProgramsAreTheInstalledFilesWithTheirLengths) {
    const auto& document = OnePageDocument();
    const auto calibri = FileBytes(mapWindowsPath(kCalibriProgramFile));
    const auto calibriObject = ObjectText(document, kP + 10);
    EXPECT_EQ(NumberAfter(calibriObject, "/Length "), static_cast<std::int64_t>(calibri.size()));
    EXPECT_NE(calibriObject.find(">>\rstream\r\n" + calibri + "endstream\r"), std::string::npos);
    const auto carlito = std::filesystem::file_size(InstalledFontFile(InstalledFamily::Carlito, false, false));
    EXPECT_EQ(NumberAfter(calibriObject, "/Length1 "), static_cast<std::int64_t>(carlito));
    EXPECT_EQ(InflatedSize(calibri), carlito);

    const int programObjects[] = {kP + 13, kP + 17, kP + 20};
    for (std::size_t i = 0; i < CalibriSubsets().size(); ++i) {
        const auto program = FileBytes(mapWindowsPath(CalibriSubsets()[i].programFile));
        const auto object = ObjectText(document, programObjects[i]);
        EXPECT_NE(object.find("/Subtype/Type1C/Filter/FlateDecode/Length " + std::to_string(program.size()) + ">>"),
                  std::string::npos) << object.substr(0, 80);
        EXPECT_NE(object.find("stream\r\n" + program + "endstream\r"), std::string::npos);
    }
}

// The three compact programs hold every Windows-1250 character, encoded like /MFCAL, with
// the widths of their face; /MFVER draws Verdana with Calibri's upright glyphs, /MFVERI and
// /MFCALI with its italic ones.
TEST(PdfFontObjects, CompactProgramsCoverEveryWindows1250CodeWithTheWidthsOfTheirFace) {
    const auto& document = OnePageDocument();
    struct Program {
        int font;
        const char* baseFont;
        int encoding;
        bool italic;
    };
    const Program programs[] = {{kP + 11, "EZUDBZ+Calibri", kP + 9, false},
                                {kP + 14, "HJHNJG+Calibri,Italic", kP + 16, true},
                                {kP + 18, "EZUDBZ+Calibri,Italic", kP + 9, true}};
    const auto codes = Utf8ToCp1250(kCalibriHmtx.characters).bytes;
    for (const auto& program : programs) {
        const auto font = ObjectText(document, program.font);
        EXPECT_NE(font.find("/BaseFont /" + std::string(program.baseFont) + "\r/FirstChar 32\r/LastChar 255\r"),
                  std::string::npos) << font.substr(0, 120);
        EXPECT_NE(font.find("/Encoding " + std::to_string(program.encoding) + " 0 R"), std::string::npos) << program.font;
        const auto widths = Widths(font);
        ASSERT_EQ(widths.size(), 224u);
        const auto& expected = program.italic ? kCalibriHmtx.italic : kCalibriHmtx.regular;
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(widths[static_cast<std::uint8_t>(codes[i]) - 32], expected[i]) << program.font << " code " << int(static_cast<std::uint8_t>(codes[i]));
        const auto& measure = MeasureFor("Calibri", program.italic);
        for (int code = 32; code <= 255; ++code)
            EXPECT_EQ(widths[code - 32], measure.Advance(static_cast<std::uint8_t>(code))) << program.font << " code " << code;

        const auto descriptor = ObjectText(document, program.font + 1);
        for (const auto* glyph : {"/space/", "/a/", "/z/", "/Z/", "/ccaron/", "/cacute/", "/dcroat/", "/scaron/", "/zcaron/",
                                  "/Ccaron/", "/Cacute/", "/Dcroat/", "/Scaron/", "/Zcaron/", "/Euro/"})
            EXPECT_NE(descriptor.find(glyph), std::string::npos) << program.font << " " << glyph;
        EXPECT_NE(descriptor.find(program.italic ? "/Flags 96" : "/Flags 32"), std::string::npos) << descriptor;
    }
    // The second program's own encoding object is /MFCAL's Windows-1250 encoding.
    EXPECT_EQ(ObjectText(document, kP + 16), ObjectText(document, kP + 9));
}

// Dark pixels of a page showing the text in one style, rendered by poppler.
long InkOf(const char* style, const char* font, const std::string& text) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = testing::OutputFile("ink.pdf");
    pdf.FontStyle.SetStyle(style, font, 0);
    pdf.TextOut(text, 40, 0.3, 2, 0, 0, true);
    pdf.SaveDocument();
    EXPECT_TRUE(testing::ReadersAccept(pdf.OutputFile));
    const auto image = testing::OutputFile("ink");
    EXPECT_EQ(testing::RunTool("pdftoppm -gray -r 30 -singlefile '" + pdf.OutputFile.string() + "' '" +
                               image.string() + "'").exitCode, 0);
    const auto pixels = FileBytes(image.string() + ".pgm");
    // A binary greymap: three header lines, then one byte a pixel.
    std::size_t header = 0;
    for (int line = 0; line < 3; ++line) header = pixels.find('\n', header) + 1;
    return std::count_if(pixels.begin() + static_cast<long>(header), pixels.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// The embedded programs must really draw: a broken compact font shows nothing at all.
TEST(PdfFontObjects, EveryEmbeddedFontPutsInkOnThePage) {
    const std::pair<const char*, const char*> fonts[] = {
        {"", "Calibri"}, {"", "Verdana"}, {"[fsItalic]", "Verdana"}, {"[fsItalic]", "Calibri"}};
    for (const auto& [style, font] : fonts) EXPECT_GT(InkOf(style, font, "MMMMMMMM WWWWWWWW 0123456789"), 100) << style << font;
}

// Extracted text comes from the encoding alone; the glyphs must be in the programs too. The
// compact program of Verdana draws the same Carlito glyphs as the whole Calibri program, and
// the italic ones about as much ink: a letter missing from a program would show as .notdef.
TEST(PdfFontObjects, CompactProgramsDrawEveryLetterAsTheWholeFontDoes) {
    for (const std::string text : {"abcdefghijklm", "nopqrstuvwxyz", "čćđšž ČĆĐŠŽ"}) {
        const double whole = static_cast<double>(InkOf("", "Calibri", text));
        ASSERT_GT(whole, 100) << text;
        EXPECT_NEAR(InkOf("", "Verdana", text) / whole, 1.0, 0.05) << text;
        EXPECT_NEAR(InkOf("[fsItalic]", "Verdana", text) / whole, 1.0, 0.2) << text;
        EXPECT_NEAR(InkOf("[fsItalic]", "Calibri", text) / whole, 1.0, 0.2) << text;
    }
}

} // namespace
} // namespace velmora::pdf
