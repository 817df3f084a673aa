#pragma once
// The page every print is laid out on unless its PDF template brings a page of its own: A4,
// the paper of Bosnia and Herzegovina, 595 by 842 points (210 by 297 mm rounded to whole
// points). A landscape page is the same page turned by /Rotate 90. Surfaces that draw in
// inches (preview, printer) take the same page in inches.

#include <cstdint>
#include <string_view>

namespace velmora::pdf {

inline constexpr std::int64_t kPageWidthPoints = 595;
inline constexpr std::int64_t kPageHeightPoints = 842;
inline constexpr double kPageWidthInches = kPageWidthPoints / 72.0;
inline constexpr double kPageHeightInches = kPageHeightPoints / 72.0;
// The /MediaBox of a page of this size.
inline constexpr std::string_view kPageMediaBox = "[0 0 595 842]";

} // namespace velmora::pdf
