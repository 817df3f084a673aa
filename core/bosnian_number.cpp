/*
 * Reads and writes numbers with a decimal comma. procitajBroj trims spaces, turns commas into
 * points and requires from_chars to consume the whole text. napisiBroj formats with a point and
 * then swaps it for a comma.
 */
#include "core/bosnian_number.h"

#include "core/format_broja.h"

#include <charconv>

namespace velmora {

std::optional<double> procitajBroj(const std::string& text) {
    std::string normal = text;
    auto first = normal.find_first_not_of(' ');
    auto last = normal.find_last_not_of(' ');
    // Only spaces are trimmed, not tabs. An all-space or empty text gives nullopt.
    if (first == std::string::npos) return std::nullopt;
    normal = normal.substr(first, last - first + 1);
    for (char& c : normal)
        if (c == ',') c = '.';
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Leftover characters reject the text: "1,5x" fails, and so does "1,234,5", whose second point
    // stops the parse.
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

std::string napisiBroj(double value, int decimals) {
    std::string text = brojSTackom(value, decimals);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

} // namespace velmora
