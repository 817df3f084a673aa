#pragma once
// Pieces of statement text: numbers written for the server, placeholders replaced, the
// settings that are lists of quoted codes, and a database name as a table prefix. Every
// piece that comes from a setting or stored data is checked before it reaches a statement.

#include <string>
#include <string_view>

namespace velmora::db {

// A number rounded to the given decimals and written with a decimal point, whatever the
// user's locale: numberLiteral(1.005, 2) == "1.01".
std::string numberLiteral(double value, int decimals);

// Every occurrence of `placeholder` replaced by `value`, left to right; a value that holds
// the placeholder is not replaced again, and an empty placeholder changes nothing.
std::string replaceAll(std::string text, std::string_view placeholder, std::string_view value);

// A setting that is a comma-separated list of double-quoted codes ("\"VP\"",
// "\"VP\",\"MP\""). Anything else is refused with a DbError naming the setting, so that
// no text of a setting reaches a statement unless it is such a list.
const std::string& checkedCodeList(const std::string& setting, const std::string& value);
// The same list in parentheses ("(\"00\",\"10\",\"101\")"), as it follows "in".
const std::string& checkedCodeListInParentheses(const std::string& setting, const std::string& value);

// "materijal_1_2024." for a checked database name; "" when there is no name.
std::string databasePrefix(const std::string& database);

} // namespace velmora::db
