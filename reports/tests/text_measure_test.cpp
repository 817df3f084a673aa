// Text widths from the fonts that stand in for the report definitions' Windows fonts.

#include "reports/pdf/cp1250.h"
#include "reports/pdf/text_measure.h"

#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

// One parameterised case: the UTF-8 characters are converted to CP1250 codes before measuring, and
// one advance is expected per code.
struct AdvanceCase {
    const char* name = nullptr;
    const char* fontName = nullptr;
    bool italic;
    const char* characters = nullptr; // UTF-8
    std::vector<int> advances;
};

// Expected advances are the published metrics of the faces the PDF shows: Calibri's, Times
// from its standard metrics, and Courier's 600 for every name the PDF draws in Courier.
const AdvanceCase kAdvances[] = {
    {"CalibriFirstCodes", "Calibri", false, " !\"#$%&'", {226, 326, 401, 498, 507, 715, 682, 221}},
    {"CalibriBosnian", "Calibri", false, "čćđšž", {423, 423, 552, 391, 395}},
    {"CalibriItalicBosnian", "Calibri", true, " aČĆĐŠŽ", {226, 514, 522, 522, 625, 452, 468}},
    {"VerdanaIsDrawnAsCalibri", "Verdana", false, " !\"#", {226, 326, 401, 498}},
    {"TahomaItalicIsDrawnAsCalibriItalic", "Tahoma", true, "a", {514}},
    {"TimesNewRoman", "Times New Roman", false, " aWč", {250, 444, 944, 444}},
    {"ArialIsDrawnInCourier", "Arial", false, " amW", {600, 600, 600, 600}},
    {"CourierNew", "Courier New", true, "iW€", {600, 600, 600}},
    {"UnknownFontIsDrawnInCourier", "Wingdings", false, "iW", {600, 600}},
};

class PdfTextMeasure : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(PdfTextMeasure, AdvancesMatchTheWindowsFont) {
    const auto& measure = MeasureFor(GetParam().fontName, GetParam().italic);
    const auto codes = Utf8ToCp1250(GetParam().characters).bytes;
    // A mismatch between the converted codes and the listed advances fails here, before any
    // advance is compared.
    ASSERT_EQ(codes.size(), GetParam().advances.size());
    // Each code is cast to unsigned, so codes above 127 such as those of č or € are not negative
    // where char is signed.
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(measure.Advance(static_cast<std::uint8_t>(codes[i])), GetParam().advances[i]) << "character " << i;
}

// Each instance is named after its case, so the names must be unique valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, PdfTextMeasure, ::testing::ValuesIn(kAdvances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfTextMeasure, WidthIsTheSumOfAdvancesAtTheSize) {
    // Advances are thousandths of the size: 444 + 250 + 444 = 1138 units at size 10 gives 11.38.
    EXPECT_DOUBLE_EQ(MeasureFor("Times New Roman", false).TextWidth("a a", 10), (444 + 250 + 444) / 100.0);
    // Five Courier characters at 600 are 3000 units, and 3000 × 12 / 1000 gives 36.
    EXPECT_DOUBLE_EQ(MeasureFor("Courier", false).TextWidth("12345", 12), 36.0);
    EXPECT_DOUBLE_EQ(MeasureFor("Calibri", false).TextWidth("", 12), 0.0);
}

TEST(PdfTextMeasure, ItalicIsMeasuredInItsOwnFace) {
    const auto& regular = MeasureFor("Calibri", false);
    const auto& italic = MeasureFor("Calibri", true);
    // Measures are returned by reference, and the regular and italic faces must be separate
    // objects.
    EXPECT_NE(&regular, &italic);
    EXPECT_NE(regular.TextWidth("Obrazac", 10), italic.TextWidth("Obrazac", 10));
}

// The preview draws with the very files whose metrics the PDF shows.
TEST(PdfTextMeasure, DrawnFontFilesAreTheFacesThePdfShows) {
    const std::pair<const char*, const char*> cases[] = {
        {"Calibri", "Carlito-Regular.ttf"},          {"Verdana", "Carlito-Regular.ttf"},
        {"Tahoma", "Carlito-Regular.ttf"},           {"Times New Roman", "LiberationSerif-Regular.ttf"},
        {"Courier New", "LiberationMono-Regular.ttf"}, {"Arial", "LiberationMono-Regular.ttf"},
        {"", "LiberationMono-Regular.ttf"},
    };
    for (const auto& [name, file] : cases) {
        // Only regular faces are checked in the loop; an empty name must fall back to the
        // monospace file, and every file must exist on disk.
        const auto path = DrawnFontFile(name, false);
        EXPECT_EQ(path.filename(), file) << name;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    EXPECT_EQ(DrawnFontFile("Calibri", true).filename(), "Carlito-Italic.ttf");
}

TEST(PdfTextMeasure, LineHeightsFollowTheFontDescriptors) {
    // Line height in font units is ascent minus the negative descent.
    EXPECT_EQ(MeasureFor("Calibri", false).LineHeight(), 750 + 250); // /Ascent 750 /Descent -250
    EXPECT_EQ(MeasureFor("Courier New", false).LineHeight(), 1133);
}

} // namespace
} // namespace velmora::pdf
