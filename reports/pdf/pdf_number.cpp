/*
 * Turns numbers into the digit text written into PDF files, and rounds point and inch values to
 * whole points.
 */
#include "reports/pdf/pdf_number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velmora::pdf {

void AppendNumber(std::string& out, std::int64_t value) {
    // 24 characters are enough for any int64, which needs at most 19 digits and a sign.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string NumberText(std::int64_t value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

void AppendZeroPadded(std::string& out, std::int64_t value, int width) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const auto digits = static_cast<int>(result.ptr - buffer.data());
    // For example, 1234 with width 10 gives "0000001234"; a value with more digits than `width` is
    // written in full, not cut.
    if (digits < width) out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(buffer.data(), result.ptr);
}

// llround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::int64_t RoundToPoint(double points) { return std::llround(points); }

// For example, 8.27 inches is 595.44 points, which rounds to 595.
std::int64_t InchesToPoints(double inches) { return RoundToPoint(inches * 72.0); }

} // namespace velmora::pdf
