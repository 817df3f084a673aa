#pragma once
// The colour names of report definitions and the PDF colour each stands for. Strokes and
// fills differ for a few names, and so do lines and circles from rectangles.

#include <optional>
#include <string_view>

namespace velmora::pdf {

enum class ColourUse { LineStroke, RectangleStroke, CircleFill, RectangleFill };

// The three components as written before "RG" or "rg"; nullopt for the fill "nema", which
// leaves a shape unfilled.
std::optional<std::string_view> ColourComponents(std::string_view name, ColourUse use);

} // namespace velmora::pdf
