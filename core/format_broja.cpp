/*
 * Every figure is first rounded to fixed decimals by fiksno and written with numberLiteral.
 * grupisano then rewrites that text with the chosen group and decimal signs, so the display forms
 * never round differently from the statement form.
 */
#include "core/format_broja.h"

#include "core/db/sql_text.h"
#include "core/money.h"

#include <charconv>
#include <cmath>

namespace velmora {

namespace {

// Fixed decimals with a decimal point, as statements write numbers; a value that rounds to
// zero has no sign.
std::string fiksno(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    // A negative count of decimals is treated as zero.
    decimals = decimals < 0 ? 0 : decimals;
    double rounded = zaokruzi(value, decimals);
    if (rounded == 0.0) rounded = 0.0; // -0.0 becomes 0.0
    return db::numberLiteral(rounded, decimals);
}

// The fixed text with `grupa` between every three integer digits and `zarez` for the point.
std::string grupisano(double value, int decimals, char grupa, char zarez) {
    const std::string tekst = fiksno(value, decimals);
    const std::size_t pocetak = tekst.front() == '-' ? 1 : 0;
    const std::size_t tacka = tekst.find('.');
    const std::size_t kraj = tacka == std::string::npos ? tekst.size() : tacka;
    std::string rezultat = tekst.substr(0, pocetak);
    for (std::size_t i = pocetak; i < kraj; ++i) {
        // A separator goes before each digit, except the first, that starts a run whose length up
        // to the point is a multiple of three: "-1234567.50" gets one before the 2 and one before
        // the 5.
        if (i > pocetak && (kraj - i) % 3 == 0) rezultat += grupa;
        rezultat += tekst[i];
    }
    if (tacka != std::string::npos) rezultat += zarez + tekst.substr(tacka + 1);
    return rezultat;
}

} // namespace

std::string brojSTackom(double value, int decimals) {
    return fiksno(value, decimals);
}

std::string iznosZaPrikaz(double value, int decimals) {
    return grupisano(value, decimals, '.', ',');
}

std::string iznosKaoFormatServera(double value, int decimals) {
    return grupisano(value, decimals, ',', '.');
}

std::string brojKratko(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0.0) value = 0.0;
    // The largest finite double written in fixed form needs 309 integer digits, so 400 bytes are
    // enough for any finite value.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> procitajBrojSTackom(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and the finiteness check refuses them, just as
    // trailing text is refused.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace velmora
