#pragma once
// Pieces of the statements on the stock database: its name as a prefix, the settings that
// are lists of quoted codes, placeholders and numbers written for the server.

#include <string>
#include <string_view>

namespace velmora {

// "materijal_1_2024." for a checked database name; "" when there is no name.
std::string prefiksBaze(const std::string& baza);

// A setting that is a comma-separated list of double-quoted codes ("\"VP\"",
// "\"VP\",\"MP\""). Anything else is refused with a DbError naming the setting, so that
// no text of a setting reaches a statement unless it is such a list.
const std::string& provjerenaListaSifri(const std::string& postavka, const std::string& vrijednost);
// The same list in parentheses ("(\"00\",\"10\",\"101\")"), as it follows "in".
const std::string& provjerenaListaUZagradi(const std::string& postavka, const std::string& vrijednost);

// Every occurrence of the placeholder replaced by the value.
std::string zamijeni(std::string tekst, std::string_view oznaka, std::string_view vrijednost);

// A number with a decimal point and the given decimals, whatever the user's locale.
std::string brojSaTackom(double broj, int decimala);

} // namespace velmora
