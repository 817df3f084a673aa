#pragma once
// Numbers in a PDF file are whole decimal numbers written with std::to_chars, so the user's
// locale (a decimal comma in Bosnia) can never reach the file.

#include <cstdint>
#include <string>

namespace velmora::pdf {

void AppendNumber(std::string& out, std::int64_t value);
std::string NumberText(std::int64_t value);

// Appends the value as `width` digits with leading zeros, as the cross-reference table needs.
void AppendZeroPadded(std::string& out, std::int64_t value, int width);

// Coordinates are rounded to the nearest point before they are written (halves away from zero).
std::int64_t RoundToPoint(double points);
std::int64_t InchesToPoints(double inches);

} // namespace velmora::pdf
