/*
 * Turns report drawing calls into PDF operators appended to the current page's content stream,
 * which CurrentContent supplies. The inch entry points convert to points and delegate to the
 * point-based ones. Line, TextOut and Rectangle exchange the axes for pages turned by pageRotation
 * 90, while Circle uses its coordinates as given. Colour names go through ColourComponents, and
 * AppendShapeStart writes the dash, width and colours before each path. TextOut reads the current
 * FontStyle, so SetStyle must be called before it for the style to apply.
 */
#include "reports/pdf/cp1250.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf/page_size.h"
#include "reports/pdf/pdf_colours.h"
#include "reports/pdf/pdf_number.h"

namespace velmora::pdf {

namespace {

// The page in points (page_size.h); landscape pages are the same page turned by /Rotate 90.
constexpr std::int64_t kPageWidth = kPageWidthPoints;
constexpr std::int64_t kPageHeight = kPageHeightPoints;
// Text sits 7 points below its baseline (the "-7 Ts" rise); the underline 9 points below it.
constexpr std::int64_t kUnderlineDrop = 9;
// Measured widths come from a screen surface; this turns them into points.
constexpr double kMeasuredWidthToPoints = 0.768;

// A non-zero textAngle overrides the page rotation. 90 turns the text a quarter turn
// counter-clockwise and -90 turns it clockwise. Any other value, such as a textAngle of 45, gives
// the unrotated matrix; with textAngle 0, a pageRotation of 90 turns the text.
std::string_view TextMatrix(int pageRotation, int textAngle) {
    switch (textAngle != 0 ? textAngle : pageRotation) {
    case 90:
        return "0 1 -1 0";
    case -90:
        return "0 -1 1 0";
    default:
        return "1 0 0 1";
    }
}

// Parentheses would end the string early. A backslash is doubled as well, although a bare
// one would pass in most texts: one at the end of a text would escape the closing
// parenthesis and leave the page's content unreadable.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
}

void AppendPoint(std::string& out, std::int64_t x, std::int64_t y) {
    AppendNumber(out, x);
    out += ' ';
    AppendNumber(out, y);
}

} // namespace

void TMyPDF::TextOut(std::string_view text, int size, double xInches, double yInches, int pageRotation,
                     int textAngle, bool flip) {
    // Characters lost in conversion are added up across every call. The converted bytes, not the
    // UTF-8 text, are what gets escaped and written.
    const auto converted = Utf8ToCp1250(text);
    unrepresentable_ += converted.unrepresentable;
    // Turned pages exchange the axes: the report's y runs along the PDF's x.
    const bool turned = pageRotation == 90;
    const std::int64_t x = turned ? InchesToPoints(yInches) : InchesToPoints(xInches);
    // flip applies only to upright pages; there a y of 1 inch with flip becomes kPageHeightInches
    // minus 1 inch, measured from the bottom.
    const std::int64_t y =
        turned ? InchesToPoints(xInches) : InchesToPoints(flip ? kPageHeightInches - yInches : yInches);

    auto& out = CurrentContent();
    // Render mode 0 is written first because Tr persists across text objects; without it, a bold
    // call's "2 Tr" would also outline every later plain text. The font name joins family and
    // suffix, so "MFTNR" and "I" give "/MFTNRI 12 Tf".
    out += "0 Tr\n/";
    out += FontStyle.fontResource;
    out += FontStyle.italicSuffix;
    out += ' ';
    AppendNumber(out, size);
    out += " Tf\n-7 Ts\n";
    out += FontStyle.boldOperators;
    // Text is always filled black, whatever fill the last shape set.
    out += "0 0 0 rg\nBT\n";
    out += TextMatrix(pageRotation, textAngle);
    out += ' ';
    AppendPoint(out, x, y);
    out += " Tm\n(";
    AppendEscaped(out, converted.bytes);
    out += ")Tj\nET\n";

    // The underline length is the width given to SetStyle times 0.768, so 100 becomes 76.8 points
    // before rounding. On a turned page the underline runs along the PDF's y axis, 9 points
    // further in x.
    if (FontStyle.underline == "u1") {
        const auto length = RoundToPoint(FontStyle.measuredWidth * kMeasuredWidthToPoints);
        if (turned)
            StrokeLine("crna", x + kUnderlineDrop, y, x + kUnderlineDrop, y + length, false, 1);
        else
            StrokeLine("crna", x, y - kUnderlineDrop, x + length, y - kUnderlineDrop, false, 1);
    }
}

// On a turned page the PDF's x is the report's y from the top: the y given, or, when it is
// already bottom-up, its distance from the landscape page's bottom edge.
void TMyPDF::Line(std::string_view stroke, double x1, double y1, double x2, double y2, int pageRotation,
                  bool flip, bool dashed, double width) {
    const auto place = [&](double x, double y) -> std::pair<std::int64_t, std::int64_t> {
        if (pageRotation == 90)
            return {flip ? RoundToPoint(y) : kPageWidth - RoundToPoint(y), RoundToPoint(x)};
        // Each coordinate is rounded before it is subtracted from the page size: on an upright
        // page with flip, y = 100 becomes kPageHeight - 100.
        return {RoundToPoint(x), flip ? kPageHeight - RoundToPoint(y) : RoundToPoint(y)};
    };
    const auto [ax, ay] = place(x1, y1);
    const auto [bx, by] = place(x2, y2);
    StrokeLine(stroke, ax, ay, bx, by, dashed, width);
}

void TMyPDF::StrokeLine(std::string_view stroke, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                        std::int64_t y2, bool dashed, double width) {
    auto& out = CurrentContent();
    // Only the stroke colour is set and no fill is written, so the path is stroked with "S".
    AppendShapeStart(out, ColourComponents(stroke, ColourUse::LineStroke).value_or(""), std::nullopt, dashed,
                     width);
    AppendPoint(out, x1, y1);
    out += " m\r";
    AppendPoint(out, x2, y2);
    out += " l\rS\r";
}

void TMyPDF::AppendShapeStart(std::string& out, std::string_view stroke, std::optional<std::string_view> fill,
                              bool dashed, double width) const {
    // The dash pattern and line width are written before every path because both persist in the
    // content stream; without the "[] 0 d" reset, one dashed line would leave every later line
    // dashed.
    out += dashed ? "[5 3] 0 d\r" : "[] 0 d\r";
    AppendNumber(out, RoundToPoint(width));
    out += " w\r";
    out += stroke;
    out += " RG\r";
    if (fill) {
        out += *fill;
        out += " rg\r";
    }
}

void TMyPDF::Rectangle(std::string_view stroke, std::string_view fill, double left, double top, double width,
                       double height, int pageRotation, bool dashed, double lineWidth) {
    std::int64_t x = RoundToPoint(left);
    // top is the upper edge in bottom-up points, so the lower corner that "re" needs is top minus
    // height: top 700 and height 50 give y 650.
    std::int64_t y = RoundToPoint(top) - RoundToPoint(height);
    std::int64_t w = RoundToPoint(width);
    std::int64_t h = RoundToPoint(height);
    // On a turned page the report's top becomes the distance from the right edge and left becomes
    // y, with width and height exchanged.
    if (pageRotation == 90) {
        x = kPageWidth - RoundToPoint(top);
        y = RoundToPoint(left);
        std::swap(w, h);
    }
    const auto fillComponents = ColourComponents(fill, ColourUse::RectangleFill);
    auto& out = CurrentContent();
    AppendShapeStart(out, ColourComponents(stroke, ColourUse::RectangleStroke).value_or(""), fillComponents,
                     dashed, lineWidth);
    AppendPoint(out, x, y);
    out += ' ';
    AppendPoint(out, w, h);
    out += " re\r";
    // When ColourComponents gives no fill components, the rectangle is only stroked; otherwise "B"
    // fills and strokes it.
    out += fillComponents ? "B\r" : "S\r";
}

void TMyPDF::Circle(std::string_view stroke, std::string_view fill, double centreX, double centreY,
                    double radius, bool dashed, double width, double curveFactor) {
    const std::int64_t cx = RoundToPoint(centreX);
    const std::int64_t cy = RoundToPoint(centreY);
    const std::int64_t r = RoundToPoint(radius);
    const std::int64_t h = RoundToPoint(radius * curveFactor);
    const auto fillComponents = ColourComponents(fill, ColourUse::CircleFill);
    auto& out = CurrentContent();
    AppendShapeStart(out, ColourComponents(stroke, ColourUse::LineStroke).value_or(""), fillComponents,
                     dashed, width);
    // The path starts at the leftmost point and runs through the top, right and bottom points.
    // Each quarter is a Bézier curve whose control points sit h from its ends; radius 10 and
    // factor 0.55 give h from 5.5.
    AppendPoint(out, cx - r, cy);
    out += " m\r";
    const std::int64_t curves[4][6] = {
        {cx - r, cy + h, cx - h, cy + r, cx, cy + r},
        {cx + h, cy + r, cx + r, cy + h, cx + r, cy},
        {cx + r, cy - h, cx + h, cy - r, cx, cy - r},
        {cx - h, cy - r, cx - r, cy - h, cx - r, cy},
    };
    for (const auto& curve : curves) {
        for (int i = 0; i < 6; i += 2) {
            AppendPoint(out, curve[i], curve[i + 1]);
            out += ' ';
        }
        out += "c\r";
    }
    out += fillComponents ? "B\r" : "S\r";
}

// Only the coordinates are converted; width is passed on as points. flip comes second here, unlike
// in Line.
void TMyPDF::LineInch(std::string_view stroke, bool flip, double x1, double y1, double x2, double y2,
                      int pageRotation, bool dashed, double width) {
    Line(stroke, InchesToPoints(x1), InchesToPoints(y1), InchesToPoints(x2), InchesToPoints(y2), pageRotation,
         flip, dashed, width);
}

void TMyPDF::RectangleInch(std::string_view stroke, std::string_view fill, double left, double top,
                           double width, double height, int pageRotation, bool dashed, double lineWidth) {
    // lineWidth is passed on unconverted, in points.
    Rectangle(stroke, fill, InchesToPoints(left), InchesToPoints(top), InchesToPoints(width),
              InchesToPoints(height), pageRotation, dashed, lineWidth);
}

} // namespace velmora::pdf
