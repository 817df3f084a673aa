/*
 * Rounds through decimal text. The magnitude is written in fixed notation with 15 significant
 * digits. The digits past the wanted decimals decide the rounding by comparing characters, and a
 * carry runs through the kept digits as text. The result is parsed back into a double and its sign
 * restored. to_chars and from_chars ignore the locale.
 */
#include "core/money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora {

namespace {

constexpr int significantDigits = 15;

// The value in fixed notation with as many decimals as 15 significant digits allow.
std::string visibleDecimal(double magnitude) {
    // A magnitude below 1 counts one integer digit, so 0.004 gets 14 decimals. For 1234.5, log10
    // is 3.09 and floor gives 3, so there are 4 integer digits and 11 decimals.
    int integerDigits = magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    int precision = std::max(0, significantDigits - integerDigits);
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Adds one unit in the last place of a digit string ("1299" -> "1300", "99" -> "100").
void incrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double zaokruzi(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0) return value;
    bool negative = value < 0;
    std::string text = visibleDecimal(std::fabs(value));
    auto point = text.find('.');
    std::string integerPart = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Nothing is dropped: "1.5" with 2 decimals returns the value untouched, and so does any
    // decimals at or past the visible ones.
    if (static_cast<int>(fraction.size()) <= decimals) return value;

    std::string kept = integerPart + fraction.substr(0, decimals);
    std::string dropped = fraction.substr(decimals);
    bool roundUp;
    if (dropped[0] != '5') {
        roundUp = dropped[0] > '5';
    } else if (dropped.find_first_not_of('0', 1) != std::string::npos) {
        roundUp = true;
    } else {
        // Example: 1.005 to 2 decimals keeps "100" and drops "5"; 0 is even, so the result is
        // 1.00. For 1.015, "101" ends odd and becomes "102".
        roundUp = (kept.back() - '0') % 2 == 1; // exact half: to the even neighbour
    }
    if (roundUp) incrementDigits(kept);

    std::string result = kept.substr(0, kept.size() - decimals);
    if (decimals > 0) result += "." + kept.substr(kept.size() - decimals);
    double rounded = 0.0;
    std::from_chars(result.data(), result.data() + result.size(), rounded);
    // A negative value that rounds to zero returns plain 0.0, not -0.0. -0.001 to 2 decimals gives
    // 0.
    return negative && rounded != 0.0 ? -rounded : rounded;
}

} // namespace velmora
