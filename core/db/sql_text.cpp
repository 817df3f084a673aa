/*
 * Builds pieces of statement text from numbers, settings and stored names. Each code-list setting
 * must match a regular expression inside checked before its text is used. A failed match throws
 * DbError with code 0, and its message names the setting, the expected form and the text that was
 * entered.
 */
#include "core/db/sql_text.h"

#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/money.h"

#include <charconv>
#include <regex>

namespace velmora::db {

namespace {

// A code may hold anything but the quote that closes it, a backslash or a control byte,
// so the list stays a list of literals whatever the codes are.
const std::string code = R"("[^"\\\x00-\x1f]*")";
// One or more codes joined by commas, with blanks allowed around each one: ` "VP" , "MP" `
// matches, while an empty text or a trailing comma such as `"VP",` does not.
const std::string list = R"(\s*)" + code + R"(\s*(,\s*)" + code + R"(\s*)*)";

const std::string& checked(const std::string& setting, const std::string& value, const std::regex& form,
                           const std::string& example) {
    if (!std::regex_match(value, form))
        throw DbError(0, "Postavka " + setting + " nije ispravna: očekuje se " + example +
                             ", a upisano je: " + value);
    // The caller's own reference comes back, so a setting can be checked and used in one
    // expression.
    return value;
}

} // namespace

std::string numberLiteral(double value, int decimals) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, zaokruzi(value, decimals),
                                   std::chars_format::fixed, decimals);
    // When to_chars cannot write the number into the buffer, the result is an empty string.
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string replaceAll(std::string text, std::string_view placeholder, std::string_view value) {
    if (placeholder.empty()) return text;
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

const std::string& checkedCodeList(const std::string& setting, const std::string& value) {
    static const std::regex form(list);
    return checked(setting, value, form,
                   "lista šifri pod navodnicima odvojenih zarezom, npr. \"VP\",\"VP2\"");
}

const std::string& checkedCodeListInParentheses(const std::string& setting, const std::string& value) {
    static const std::regex form(R"(\s*\()" + list + R"(\)\s*)");
    return checked(setting, value, form,
                   "lista šifri pod navodnicima odvojenih zarezom, u zagradi, npr. (\"00\",\"10\",\"101\")");
}

std::string databasePrefix(const std::string& database) {
    return database.empty() ? std::string() : checkedIdentifier(database) + ".";
}

} // namespace velmora::db
