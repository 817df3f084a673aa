// The operators TextOut, Line, Rectangle and Circle append to a page, and the font and
// colour choices behind them.

#include "reports/pdf/my_pdf.h"
#include "reports/pdf/pdf_colours.h"
#include "reports/tests/pdf_test_support.h"

#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

using testing::ObjectText;
using testing::OutputFile;

// The content stream of the first page (object 4) of a document with this drawing.
std::string PageOperators(const std::string& name, const std::function<void(TMyPDF&)>& draw,
                          bool landscape = false) {
    // Object 4 is the first page's content stream. Seven skips "stream\n", and the operators run
    // up to the last "endstream".
    const auto text = ObjectText(testing::SavedBytes(name, draw, landscape), 4);
    const auto start = text.find("stream\n") + 7;
    return text.substr(start, text.rfind("endstream") - start);
}

// Positions from the top are measured down from the top of the A4 page, 842 points high.
TEST(PdfTextOut, WritesTheFontStyleMatrixPositionAndEscapedText) {
    // The resource is "MFTNR" with italic's "I" appended. Bold is drawn as fill-and-stroke text
    // with a 0.5 line width. The position is 1 inch, or 72, from the left and 842 - 2·72 = 698
    // from the bottom. The parentheses in the text are escaped.
    const auto operators = PageOperators("text.pdf", [](TMyPDF& pdf) {
        pdf.FontStyle.SetStyle("[fsBold,fsItalic]", "Times New Roman", 0);
        pdf.TextOut("a(b)c", 12, 1, 2, 0, 0, true);
    });
    EXPECT_EQ(operators,
              "0 Tr\n/MFTNRI 12 Tf\n-7 Ts\n2 Tr 0.5 w\n0 0 0 rg\nBT\n1 0 0 1 72 698 Tm\n(a\\(b\\)c)Tj\nET\n");
}

// Without flipping, positions are measured up from the bottom and rounded: 4.2·72 = 302.4 gives
// 302, and 0.4·72 = 28.8 gives 29. With no style set, the font is MFCN.
TEST(PdfTextOut, WithoutFlipYIsMeasuredFromTheBottom) {
    const auto operators =
        PageOperators("text-noflip.pdf", [](TMyPDF& pdf) { pdf.TextOut("x", 7, 4.2, 0.4, 0, 0, false); });
    EXPECT_NE(operators.find("/MFCN 7 Tf\n-7 Ts\n0 0 0 rg\nBT\n1 0 0 1 302 29 Tm\n"), std::string::npos)
        << operators;
}

TEST(PdfTextOut, ABackslashCannotEscapeTheClosingParenthesis) {
    const auto operators =
        PageOperators("backslash.pdf", [](TMyPDF& pdf) { pdf.TextOut("C:\\tevos\\", 9, 1, 1, 0, 0, true); });
    // Each backslash is doubled, so the trailing one cannot escape the closing parenthesis.
    EXPECT_NE(operators.find("(C:\\\\tevos\\\\)Tj"), std::string::npos) << operators;
}

TEST(PdfTextOut, WindowsCodePageBytesAreWrittenAsTheyAre) {
    const auto operators =
        PageOperators("cp1250.pdf", [](TMyPDF& pdf) { pdf.TextOut("čćđšž", 9, 1, 1, 0, 0, true); });
    // Each letter becomes one code-page byte inside the string, with no escaping.
    EXPECT_NE(operators.find("(\xE8\xE6\xF0\x9A\x9E)Tj"), std::string::npos);
}

struct TurnCase {
    const char* name = nullptr;
    int pageRotation;
    int textAngle;
    const char* matrixAndPosition = nullptr;
};

// On a turned page the axes swap: the report's y of 2 inches becomes x 144, and x of 1 inch
// becomes y 72. A text angle of ±90 sets the matrix and wins over the page's turn, while the
// position still follows the page. Any other angle draws upright.
const TurnCase kTurns[] = {
    {"Upright", 0, 0, "1 0 0 1 72 698 Tm"},
    {"TurnedPageExchangesTheAxes", 90, 0, "0 1 -1 0 144 72 Tm"},
    {"AngleOnUprightPage", 0, 90, "0 1 -1 0 72 698 Tm"},
    {"NegativeAngle", 0, -90, "0 -1 1 0 72 698 Tm"},
    {"AngleWinsOverRotation", 90, -90, "0 -1 1 0 144 72 Tm"},
    {"OtherAnglesStayUpright", 0, 45, "1 0 0 1 72 698 Tm"},
};

class PdfTextTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PdfTextTurn, ChoosesTheMatrixAndPosition) {
    const auto& current = GetParam();
    const auto operators =
        PageOperators(std::string("turn-") + current.name + ".pdf", [&current](TMyPDF& pdf) {
            pdf.TextOut("t", 10, 1, 2, current.pageRotation, current.textAngle, true);
        });
    EXPECT_NE(operators.find(std::string("BT\n") + current.matrixAndPosition + "\n"), std::string::npos)
        << operators;
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfTextTurn, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

// The baseline is 842 - 72 = 770, and the underline is drawn nine points below it, at 761, in
// black after the text block ends.
TEST(PdfTextOut, UnderlinedTextGetsABlackLineNineBelowOfTheMeasuredWidth) {
    const auto operators = PageOperators("underline.pdf", [](TMyPDF& pdf) {
        pdf.FontStyle.SetStyle("[fsUnderline]", "Courier New", 100);
        pdf.TextOut("podvučeno", 10, 1, 1, 0, 0, true);
    });
    EXPECT_NE(operators.find("ET\n[] 0 d\r1 w\r0.0 0.0 0.0 RG\r72 761 m\r149 761 l\rS\r"), std::string::npos)
        << operators;
}

TEST(PdfLine, FromOneToSevenAndAHalfInchesOnAnUprightPage) {
    const auto operators = PageOperators(
        "line.pdf", [](TMyPDF& pdf) { pdf.LineInch("crvena", true, 1, 1, 7.5, 1, 0, true, 2); });
    // Inches become points, so 7.5 inches is 540 and 1 inch from the top is 770. The true before
    // the width selects the "[5 3]" dash.
    EXPECT_EQ(operators, "[5 3] 0 d\r2 w\r1.0 0.0 0.0 RG\r72 770 m\r540 770 l\rS\r");
}

TEST(PdfLine, OnATurnedPageTheReportsYRunsAlongThePdfX) {
    const auto operators = PageOperators(
        "line-turned.pdf",
        [](TMyPDF& pdf) {
            // On the 595-point-wide turned page, y 36 with flipping and y 559 without it both map
            // to PDF x 36, because 595 - 559 = 36.
            pdf.Line("crna", 72, 36, 720, 36, 90, true, false, 1);
            pdf.Line("crna", 72, 559, 720, 559, 90, false, false, 1);
        },
        true);
    EXPECT_EQ(operators, "[] 0 d\r1 w\r0.0 0.0 0.0 RG\r36 72 m\r36 720 l\rS\r"
                         "[] 0 d\r1 w\r0.0 0.0 0.0 RG\r36 72 m\r36 720 l\rS\r");
}

TEST(PdfRectangle, AtOneInchLeftAndTwoFromTheTopTwoByAHalfInch) {
    const auto operators = PageOperators("rectangle.pdf", [](TMyPDF& pdf) {
        pdf.Rectangle("crna", "siva", 72, 648, 144, 36, 0, false, 1);
        pdf.RectangleInch("bijela", "nema", 1, 9, 2, 0.5, 0, true, 3);
    });
    // Both calls describe the same box once inches become points. The operator takes the
    // lower-left corner, 648 - 36 = 612. A "nema" fill leaves only the stroke, S, while a real
    // fill gives fill-and-stroke, B.
    EXPECT_EQ(operators, "[] 0 d\r1 w\r0.0 0.0 0.0 RG\r0.9 0.9 0.9 rg\r72 612 144 36 re\rB\r"
                         "[5 3] 0 d\r3 w\r1.0 1.0 1.0 RG\r72 612 144 36 re\rS\r");
}

TEST(PdfRectangle, OnATurnedPageTheSidesAreExchanged) {
    const auto operators = PageOperators(
        "rectangle-turned.pdf",
        [](TMyPDF& pdf) { pdf.Rectangle("crna", "plava", 72, 451, 144, 36, 90, false, 1); }, true);
    // Turning swaps width and height. The report's x becomes PDF y 72, and y 451 becomes 595 - 451
    // = 144.
    EXPECT_EQ(operators, "[] 0 d\r1 w\r0.0 0.0 0.0 RG\r0.0 0.0 1.0 rg\r144 72 36 144 re\rB\r");
}

TEST(PdfCircle, FourCurvesAroundTheCentre) {
    const auto operators = PageOperators("circle.pdf", [](TMyPDF& pdf) {
        pdf.Circle("crna", "žuta", 300, 400, 50, false, 1, 0.55);
        pdf.Circle("siva", "nema", 100, 100, 10, true, 2, 0);
    });
    // The circle starts at its leftmost point, 250,400. The last argument scales each handle by
    // the radius: 0.55·50 = 27.5, written as 28. A factor of 0 puts the handles on the end points,
    // which draws a diamond.
    EXPECT_EQ(operators, "[] 0 d\r1 w\r0.0 0.0 0.0 RG\r1.0 1.0 0.1 rg\r250 400 m\r"
                         "250 428 272 450 300 450 c\r328 450 350 428 350 400 c\r"
                         "350 372 328 350 300 350 c\r272 350 250 372 250 400 c\rB\r"
                         "[5 3] 0 d\r2 w\r0.7 0.7 0.7 RG\r90 100 m\r"
                         "90 100 100 110 100 110 c\r100 110 110 100 110 100 c\r"
                         "110 100 100 90 100 90 c\r100 90 90 100 90 100 c\rS\r");
}

struct ColourCase {
    const char* name = nullptr;
    const char* lineStroke = nullptr;
    const char* rectangleStroke = nullptr;
    const char* circleFill = nullptr;
    const char* rectangleFill = nullptr;
};

// "siva" strokes lighter than it fills, "bijela" strokes a line grey but a rectangle white, and
// "nema" gives no fill at all.
const ColourCase kColours[] = {
    {"crna", "0.0 0.0 0.0", "0.0 0.0 0.0", "0.0 0.0 0.0", "0.0 0.0 0.0"},
    {"crvena", "1.0 0.0 0.0", "1.0 0.0 0.0", "1.0 0.0 0.0", "1.0 0.0 0.0"},
    {"zelena", "0.0 1.0 0.0", "0.0 1.0 0.0", "0.0 1.0 0.0", "0.0 1.0 0.0"},
    {"plava", "0.0 0.0 1.0", "0.0 0.0 1.0", "0.0 0.0 1.0", "0.0 0.0 1.0"},
    {"žuta", "1.0 1.0 0.1", "1.0 1.0 0.1", "1.0 1.0 0.1", "1.0 1.0 0.1"},
    {"siva", "0.7 0.7 0.7", "0.7 0.7 0.7", "0.9 0.9 0.9", "0.9 0.9 0.9"},
    {"bijela", "0.9 0.9 0.9", "1.0 1.0 1.0", "0.9 0.9 0.9", "1.0 1.0 1.0"},
    {"ssiva", "0.9 0.9 0.9", "0.9 0.9 0.9", "0.9 0.9 0.9", "0.9 0.9 0.9"},
    {"nema", "0.9 0.9 0.9", "0.9 0.9 0.9", nullptr, nullptr},
};

class PdfColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PdfColour, DependsOnTheShapeAndWhetherItStrokesOrFills) {
    const auto& colour = GetParam();
    const auto expect = [](std::optional<std::string_view> actual, const char* expected) {
        if (expected == nullptr)
            EXPECT_FALSE(actual.has_value());
        else
            EXPECT_EQ(actual.value_or("none"), expected);
    };
    expect(ColourComponents(colour.name, ColourUse::LineStroke), colour.lineStroke);
    expect(ColourComponents(colour.name, ColourUse::RectangleStroke), colour.rectangleStroke);
    expect(ColourComponents(colour.name, ColourUse::CircleFill), colour.circleFill);
    expect(ColourComponents(colour.name, ColourUse::RectangleFill), colour.rectangleFill);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfColour, ::testing::ValuesIn(kColours), [](const auto& info) {
    // Case four is "žuta", and test names must be plain ASCII, so it gets a spelling without the
    // diacritic.
    return info.index == 4 ? std::string("zuta") : std::string(info.param.name);
});

struct StyleCase {
    const char* name = nullptr;
    const char* styleWords = nullptr;
    const char* fontName = nullptr;
    const char* resource = nullptr;
    const char* italic = nullptr;
    const char* bold = nullptr;
    const char* underline = nullptr;
};

// Fonts are matched by the name containing them, with Times checked before Courier. An empty name
// and Arial both fall back to Courier's resource. The width given to SetStyle is kept as the
// measured width.
const StyleCase kStyles[] = {
    {"NoNameIsCourier", "", "", "MFCN", "", "", ""},
    {"CourierNew", "[fsItalic]", "Courier New", "MFCN", "I", "", ""},
    {"TimesNewRomanCE", "[fsBold]", "Times New Roman CE", "MFTNR", "", "2 Tr 0.5 w\n", ""},
    {"Verdana", "[fsBold,fsItalic,fsUnderline]", "Verdana", "MFVER", "I", "2 Tr 0.5 w\n", "u1"},
    {"Calibri", "[]", "Calibri", "MFCAL", "", "", ""},
    {"Tahoma", "[fsItalic]", "Tahoma", "MFTAH", "I", "", ""},
    {"ArialIsCourier", "[fsUnderline]", "Arial", "MFCN", "", "", "u1"},
    {"TimesWinsOverCourierInOneName", "", "Courier Times New Roman", "MFTNR", "", "", ""},
};

class PdfFontStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PdfFontStyle, ChoosesTheResourceAndStyle) {
    TMyPdfFontStyle style;
    // A later SetStyle must reset every field, including the underline and bold, rather than keep
    // earlier ones.
    style.SetStyle("[fsBold,fsItalic,fsUnderline]", "Calibri", 5); // what was there before must not linger
    style.SetStyle(GetParam().styleWords, GetParam().fontName, 42.5);
    EXPECT_EQ(style.fontResource, GetParam().resource);
    EXPECT_EQ(style.italicSuffix, GetParam().italic);
    EXPECT_EQ(style.boldOperators, GetParam().bold);
    EXPECT_EQ(style.underline, GetParam().underline);
    EXPECT_EQ(style.measuredWidth, 42.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfFontStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::pdf
