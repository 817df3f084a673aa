/*
 * Maps a colour name from a report definition and a drawing use to the three PDF colour
 * components, looked up in a fixed table. A fill named "nema" gives nullopt, so the shape is left
 * unfilled; any name missing from the table, including "nema" used as a stroke, gives kAnyOther.
 */
#include "reports/pdf/pdf_colours.h"

namespace velmora::pdf {

namespace {

// One row per colour name; ColourComponents picks one of the four columns by ColourUse.
struct ColourRow {
    std::string_view name;
    std::string_view lineStroke;
    std::string_view rectangleStroke;
    std::string_view circleFill;
    std::string_view rectangleFill;
};

constexpr ColourRow kColours[] = {
    {"crna", "0.0 0.0 0.0", "0.0 0.0 0.0", "0.0 0.0 0.0", "0.0 0.0 0.0"},
    {"crvena", "1.0 0.0 0.0", "1.0 0.0 0.0", "1.0 0.0 0.0", "1.0 0.0 0.0"},
    {"zelena", "0.0 1.0 0.0", "0.0 1.0 0.0", "0.0 1.0 0.0", "0.0 1.0 0.0"},
    {"plava", "0.0 0.0 1.0", "0.0 0.0 1.0", "0.0 0.0 1.0", "0.0 0.0 1.0"},
    {"žuta", "1.0 1.0 0.1", "1.0 1.0 0.1", "1.0 1.0 0.1", "1.0 1.0 0.1"},
    {"siva", "0.7 0.7 0.7", "0.7 0.7 0.7", "0.9 0.9 0.9", "0.9 0.9 0.9"},
    {"bijela", "0.9 0.9 0.9", "1.0 1.0 1.0", "0.9 0.9 0.9", "1.0 1.0 1.0"},
};

// The answer for any name the table does not hold.
constexpr std::string_view kAnyOther = "0.9 0.9 0.9";

} // namespace

// Matching is exact and case-sensitive. For example, "siva" gives "0.9 0.9 0.9" as a CircleFill
// but "0.7 0.7 0.7" as a LineStroke, and "Siva" gives kAnyOther.
std::optional<std::string_view> ColourComponents(std::string_view name, ColourUse use) {
    const bool fill = use == ColourUse::CircleFill || use == ColourUse::RectangleFill;
    if (fill && name == "nema") return std::nullopt;
    for (const auto& row : kColours) {
        if (row.name != name) continue;
        switch (use) {
        case ColourUse::LineStroke:
            return row.lineStroke;
        case ColourUse::RectangleStroke:
            return row.rectangleStroke;
        case ColourUse::CircleFill:
            return row.circleFill;
        case ColourUse::RectangleFill:
            return row.rectangleFill;
        }
    }
    return kAnyOther;
}

} // namespace velmora::pdf
