/*
 * Formats one report value through a printf-like format. `rastavi` splits the format into leading
 * text, one conversion and trailing text. The value is turned into digits, and `sastavi` applies
 * sign, precision and width before joining the pieces. A format without a usable conversion is
 * returned unchanged.
 */
#include "reports/format_vrijednosti.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace velmora::reports {
namespace {

struct Konverzija {
    std::string_view prije, poslije;
    bool lijevo = false, nule = false, plus = false;
    std::size_t sirina = 0;
    std::optional<int> preciznost;
    char vrsta = 's';
};

std::optional<Konverzija> rastavi(std::string_view format) {
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        // "%%" is skipped here, and `prije` and `poslije` are copied as written, so it stays "%%"
        // in the output.
        if (format[i + 1] == '%') { ++i; continue; }
        Konverzija k;
        k.prije = format.substr(0, i);
        std::size_t j = i + 1;
        for (; j < format.size() && (format[j] == '-' || format[j] == '0' || format[j] == '+'); ++j) {
            if (format[j] == '-') k.lijevo = true;
            if (format[j] == '0') k.nule = true;
            if (format[j] == '+') k.plus = true;
        }
        for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) k.sirina = k.sirina * 10 + (format[j] - '0');
        if (j < format.size() && format[j] == '.') {
            int p = 0;
            for (++j; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) p = p * 10 + (format[j] - '0');
            k.preciznost = p;
        }
        if (j >= format.size()) return std::nullopt;
        // Setting bit 0x20 lower-cases an ASCII letter, so "%D" and "%F" act as "%d" and "%f".
        k.vrsta = static_cast<char>(format[j] | 0x20);
        k.poslije = format.substr(j + 1);
        return k;
    }
    return std::nullopt;
}

std::size_t znakova(std::string_view utf8) {
    std::size_t n = 0;
    // Counts characters by skipping UTF-8 continuation bytes, so "č" counts as one toward the
    // width.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string realni(double v, int preciznost) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, preciznost);
    std::string s(buf, r.ptr);
    // A value that rounds to zero, such as -0.001 at 2 decimals, would read "-0.00", so the minus
    // is dropped.
    if (s.find_first_not_of("-0.") == std::string::npos && s.starts_with('-')) s.erase(0, 1); // no "-0.00"
    return s;
}

std::string cijeli(std::int64_t v) { return std::to_string(v); }

std::string sastavi(const Konverzija& k, std::string tijelo, bool broj) {
    if (broj && k.plus && !tijelo.starts_with('-')) tijelo.insert(0, "+");
    if (!broj && k.preciznost && znakova(tijelo) > static_cast<std::size_t>(*k.preciznost))
        tijelo.resize(static_cast<std::size_t>(*k.preciznost));
    const std::size_t n = znakova(tijelo);
    // For "%+06.1f" and -2.5, the body "-2.5" has 4 characters, so two zeros go after the sign,
    // giving "-002.5". The '-' flag pads with spaces on the right instead.
    if (n < k.sirina) {
        const std::size_t dodati = k.sirina - n;
        if (k.lijevo) tijelo.append(dodati, ' ');
        else if (broj && k.nule) tijelo.insert(tijelo.starts_with('-') || tijelo.starts_with('+') ? 1 : 0, dodati, '0');
        else tijelo.insert(0, dodati, ' ');
    }
    return std::string(k.prije) + tijelo + std::string(k.poslije);
}

std::string izBroja(const Konverzija& k, double v) {
    switch (k.vrsta) {
    // The fraction is cut toward zero: 3.9 gives "3" and -3.9 gives "-3".
    case 'd': return sastavi(k, cijeli(static_cast<std::int64_t>(std::trunc(v))), true);
    // "%s" on a number gives 2 decimals by default, padded as text. Any other letter, "%e" and
    // "%g" included, writes fixed decimals, 6 by default.
    case 's': return sastavi(k, realni(v, k.preciznost.value_or(2)), false);
    default: return sastavi(k, realni(v, k.preciznost.value_or(6)), true);
    }
}

} // namespace

std::string formatirajRealni(std::string_view format, double value) {
    auto k = rastavi(format);
    return k ? izBroja(*k, value) : std::string(format);
}

std::string formatirajCijeli(std::string_view format, std::int64_t value) {
    auto k = rastavi(format);
    if (!k) return std::string(format);
    if (k->vrsta == 'd' || k->vrsta == 's') return sastavi(*k, cijeli(value), k->vrsta == 'd');
    return izBroja(*k, static_cast<double>(value));
}

std::string formatirajTekst(std::string_view format, std::string_view value) {
    auto k = rastavi(format);
    if (!k) return std::string(format);
    if (k->vrsta == 's') return sastavi(*k, std::string(value), false);
    double v = 0;
    std::string_view t = value;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    // Leading spaces are skipped, and text that does not parse leaves 0. So "abc" through "%5.1f"
    // prints "  0.0".
    std::from_chars(t.data(), t.data() + t.size(), v);
    return izBroja(*k, v);
}

} // namespace velmora::reports
