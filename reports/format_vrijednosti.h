#pragma once
// The printf-like formats of report definitions ("%7.2f", "%5d", "%-30s", "Ukupno: %s"):
// one conversion with optional flags, width and precision, surrounded by literal text.
// Numbers are always written with a decimal point, whatever the user's locale; a value of
// another type than the conversion asks for is converted, not refused.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::reports {

std::string formatirajRealni(std::string_view format, double value);
std::string formatirajCijeli(std::string_view format, std::int64_t value);
std::string formatirajTekst(std::string_view format, std::string_view value);

} // namespace velmora::reports
