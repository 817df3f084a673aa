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
    for (const int object : {kP + 1, kP + 9}) {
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

TEST(PdfFontObjects, CourierAndCalibriDeclareTheirWidths) {
    const auto courier = Widths(ObjectText(OnePageDocument(), kP + 1));
    EXPECT_EQ(courier, std::vector<int>(226, 600));
    const auto calibri = Widths(ObjectText(OnePageDocument(), kP + 7));
    ASSERT_EQ(calibri.size(), 224u);
    EXPECT_EQ(std::vector<int>(calibri.begin(), calibri.begin() + 8), (std::vector<int>{507, 326, 401, 498, 507, 715, 682, 221}));
    const auto& measure = MeasureFor("Calibri", false, false);
    for (int code = 33; code <= 255; ++code)
        EXPECT_EQ(calibri[code - 32], measure.Advance(static_cast<std::uint8_t>(code))) << "code " << code;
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

TEST(PdfFontObjects, SubsetsListTheGlyphsAndWidthsOfTheirCodes) {
    const auto& document = OnePageDocument();
    const auto regular = ObjectText(document, kP + 11);
    EXPECT_NE(regular.find("/BaseFont /EZUDBZ+Calibri\r/FirstChar 32\r/LastChar 95\r"), std::string::npos) << regular;
    const auto widths = Widths(regular);
    ASSERT_EQ(widths.size(), 64u);
    EXPECT_EQ(widths['A' - 32], MeasureFor("Calibri", false, false).Advance('A'));
    const auto descriptor = ObjectText(document, kP + 12);
    EXPECT_NE(descriptor.find("/CharSet (/space/exclam/quotedbl/"), std::string::npos) << descriptor;
    EXPECT_NE(descriptor.find("/Z/bracketleft/backslash/bracketright/asciicircum/underscore)"), std::string::npos);

    const auto italic = ObjectText(document, kP + 14);
    EXPECT_EQ(Widths(italic).size(), 127u);
    EXPECT_EQ(Widths(italic)[0], MeasureFor("Calibri", false, true).Advance(0xC8)) << "code 32 shows Č";
    EXPECT_NE(ObjectText(document, kP + 16).find("/Differences [32 /Ccaron /Cacute /Dcroat /ccaron /cacute /dcroat /space]"),
              std::string::npos);
    EXPECT_NE(ObjectText(document, kP + 15).find("/CharSet (/Ccaron/Cacute/Dcroat/ccaron/cacute/dcroat/space/quotesingle"),
              std::string::npos);
}

// The embedded programs must really draw: a broken compact font shows nothing at all.
TEST(PdfFontObjects, EveryEmbeddedFontPutsInkOnThePage) {
    const std::pair<const char*, const char*> fonts[] = {
        {"", "Calibri"}, {"", "Verdana"}, {"[fsItalic]", "Verdana"}, {"[fsItalic]", "Calibri"}};
    for (const auto& [style, font] : fonts) {
        auto pdf = TMyPDF::Create(false);
        pdf.OutputFile = testing::OutputFile("ink.pdf");
        pdf.FontStyle.SetStyle(style, font, 0);
        pdf.TextOut("MMMMMMMM WWWWWWWW 0123456789", 48, 0.5, 2, 0, 0, true);
        pdf.SaveDocument();
        const auto image = testing::OutputFile("ink");
        ASSERT_EQ(testing::RunTool("pdftoppm -gray -r 20 -singlefile '" + pdf.OutputFile.string() + "' '" +
                                   image.string() + "'").exitCode, 0);
        const auto pixels = FileBytes(image.string() + ".pgm");
        // A binary greymap: three header lines, then one byte a pixel.
        std::size_t header = 0;
        for (int line = 0; line < 3; ++line) header = pixels.find('\n', header) + 1;
        const auto dark = std::count_if(pixels.begin() + static_cast<long>(header), pixels.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 128; });
        EXPECT_GT(dark, 100) << style << font;
    }
}

} // namespace
} // namespace velmora::pdf
