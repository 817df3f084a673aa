// Text widths from the fonts that stand in for the report definitions' Windows fonts.

#include "reports/pdf/cp1250.h"
#include "reports/pdf/text_measure.h"

#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

struct AdvanceCase {
    const char* name = nullptr;
    const char* fontName = nullptr;
    bool bold;
    bool italic;
    const char* characters = nullptr; // UTF-8
    std::vector<int> advances;
};

// Expected advances are the published metrics of the fonts these stand in for: Calibri's as
// the font objects list them, Times and Helvetica (Arial) from their standard metrics.
const AdvanceCase kAdvances[] = {
    // Calibri's space is 226; the font object declares 507 for it (see the font objects' test).
    {"CalibriFirstCodes", "Calibri", false, false, " !\"#$%&'", {226, 326, 401, 498, 507, 715, 682, 221}},
    {"VerdanaIsDrawnAsCalibri", "Verdana", false, false, " !\"#", {226, 326, 401, 498}},
    {"TahomaIsDrawnAsCalibri", "Tahoma", true, false, "a", {MeasureFor("Calibri", true, false).Advance('a')}},
    {"TimesNewRoman", "Times New Roman", false, false, " aWč", {250, 444, 944, 444}},
    {"TimesNewRomanBold", "Times New Roman", true, false, "aW", {500, 1000}},
    {"Arial", "Arial", false, false, " amW", {278, 556, 833, 944}},
    {"CourierNew", "Courier New", true, true, "iW€", {600, 600, 600}},
    {"UnknownFontIsDrawnInCourier", "Wingdings", false, false, "iW", {600, 600}},
};

class PdfTextMeasure : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(PdfTextMeasure, AdvancesMatchTheWindowsFont) {
    const auto& measure = MeasureFor(GetParam().fontName, GetParam().bold, GetParam().italic);
    const auto codes = Utf8ToCp1250(GetParam().characters).bytes;
    ASSERT_EQ(codes.size(), GetParam().advances.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(measure.Advance(static_cast<std::uint8_t>(codes[i])), GetParam().advances[i]) << "character " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfTextMeasure, ::testing::ValuesIn(kAdvances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfTextMeasure, WidthIsTheSumOfAdvancesAtTheSize) {
    EXPECT_DOUBLE_EQ(MeasureFor("Times New Roman", false, false).TextWidth("a a", 10), (444 + 250 + 444) / 100.0);
    EXPECT_DOUBLE_EQ(MeasureFor("Courier", false, false).TextWidth("12345", 12), 36.0);
    EXPECT_DOUBLE_EQ(MeasureFor("Calibri", false, false).TextWidth("", 12), 0.0);
}

TEST(PdfTextMeasure, ItalicAndBoldAreMeasuredInTheirOwnFaces) {
    const auto& regular = MeasureFor("Calibri", false, false);
    const auto& bold = MeasureFor("Calibri", true, false);
    const auto& italic = MeasureFor("Calibri", false, true);
    EXPECT_NE(&regular, &bold);
    EXPECT_NE(&regular, &italic);
    EXPECT_GT(bold.TextWidth("Obrazac", 10), regular.TextWidth("Obrazac", 10));
}

TEST(PdfTextMeasure, LineHeightsFollowTheFontDescriptors) {
    EXPECT_EQ(MeasureFor("Calibri", false, false).LineHeight(), 750 + 250); // /Ascent 750 /Descent -250
    EXPECT_EQ(MeasureFor("Courier New", false, false).LineHeight(), 1133);
}

} // namespace
} // namespace velmora::pdf
