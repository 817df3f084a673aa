#pragma once
// The one formatter of figures, and the reader of figures written by machines, none of which
// depends on the process locale (a window program runs under the desktop's locale, and
// "%.2f" or std::stod would then write or read a decimal comma).
//
// - brojSTackom: a statement, a file or a command line: a decimal point, no grouping,
//   brojSTackom(-1234.5, 2) == "-1234.50".
// - iznosZaPrikaz: an amount a user reads, in the Bosnian convention: a decimal comma, a
//   point between every three digits, a minus sign; iznosZaPrikaz(-1234567.5, 2) ==
//   "-1.234.567,50".
// - iznosKaoFormatServera: as the server's FORMAT(x, d) writes it, which some grids show: a
//   comma between every three digits, a decimal point: "-1,234,567.50".
// - brojKratko: the shortest text that reads back as the same double, with a decimal point
//   and without trailing zeros (17 -> "17", 2.5 -> "2.5").
// Both fixed forms round once through zaokruzi (halves to even) and never write "-0.00".
//
// The reader takes text written by a program or a server (a decimal point, no grouping):
// the whole text must be the number, else nullopt. Typed input is read elsewhere.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

std::string brojSTackom(double value, int decimals);
std::string iznosZaPrikaz(double value, int decimals);
std::string iznosKaoFormatServera(double value, int decimals);
std::string brojKratko(double value);

std::optional<double> procitajBrojSTackom(std::string_view text);

} // namespace velmora
