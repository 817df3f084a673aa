/*
 * Turns a table column's server-reported type into a field kind and a numeric limit, and uses them
 * in both directions. procitajUnosKolone reads typed text into the value to store: NULL for an
 * emptied field, text as typed, a date through Datum, and a number through procitajUneseniBroj
 * checked against mjeraKolone. prikazKolone formats a stored value for display. vrstaKolone is the
 * one classifier both directions consult, so a column type added there changes reading and showing
 * together.
 */
#include "core/unos_kolone.h"

#include "core/bosnian_number.h"
#include "core/datum.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <mysql.h>

namespace velmora {

namespace {

// The server's decimals of a column whose decimals are not fixed (FLOAT, DOUBLE).
constexpr unsigned kBezFiksnihDecimala = 31;

// The largest whole number an integer column holds, from its bit width and signedness. A signed
// SHORT gives 2^15 − 1 = 32767 and an unsigned TINY gives 2^8 − 1 = 255. YEAR is fixed at 2155,
// and LONGLONG and any other type fall to 64 bits.
double najveciCijeli(const db::Column& kolona) {
    int bita = 64;
    switch (kolona.type) {
    case MYSQL_TYPE_TINY:
        bita = 8;
        break;
    case MYSQL_TYPE_SHORT:
        bita = 16;
        break;
    case MYSQL_TYPE_INT24:
        bita = 24;
        break;
    case MYSQL_TYPE_LONG:
        bita = 32;
        break;
    case MYSQL_TYPE_YEAR:
        return 2155;
    default:
        break;
    }
    return std::ldexp(1.0, kolona.isUnsigned ? bita : bita - 1) - 1;
}

} // namespace

VrstaKolone vrstaKolone(const db::Column& kolona) {
    switch (kolona.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return VrstaKolone::cijeliBroj;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return VrstaKolone::decimalniBroj;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return VrstaKolone::datum;
    default:
        return VrstaKolone::tekst;
    }
}

MjeraPolja mjeraKolone(const db::Column& kolona) {
    switch (vrstaKolone(kolona)) {
    case VrstaKolone::cijeliBroj:
        return {0, najveciCijeli(kolona)};
    case VrstaKolone::decimalniBroj:
        break;
    default:
        return {};
    }
    // Decimals of 31 or more mark a FLOAT or DOUBLE without fixed decimals, so neither the
    // decimals nor the size is limited.
    if (kolona.decimals >= kBezFiksnihDecimala) return {};
    const int decimale = static_cast<int>(kolona.decimals);
    // The width of DECIMAL(M,D) counts the sign of a signed column and the point; that of
    // DOUBLE(M,D) only the digits.
    const bool decimal = kolona.type == MYSQL_TYPE_NEWDECIMAL || kolona.type == MYSQL_TYPE_DECIMAL;
    // For a signed DECIMAL(10,2) reported with length 12, this gives cifre = 12 − 1 − 1 = 10, and
    // the limit is 10^(10−2) − 10^−2 = 99999999.99.
    const long cifre = static_cast<long>(kolona.length) -
                       (decimal ? (decimale > 0 ? 1 : 0) + (kolona.isUnsigned ? 0 : 1) : 0);
    // A width no larger than the point and sign leaves no digit count, so only the decimals are
    // enforced.
    if (cifre <= 0) return {decimale, std::nullopt};
    return {decimale, std::pow(10.0, static_cast<double>(cifre - decimale)) - std::pow(10.0, -decimale)};
}

UnosKolone procitajUnosKolone(const db::Column& kolona, const std::string& natpis, const std::string& tekst) {
    // Blanks are kept in a text column but empty any other kind of column.
    if (tekst.empty() ||
        (tekst.find_first_not_of(' ') == std::string::npos && vrstaKolone(kolona) != VrstaKolone::tekst))
        return {db::Value::null(), {}};
    switch (vrstaKolone(kolona)) {
    case VrstaKolone::tekst:
        return {db::Value(tekst), {}};
    case VrstaKolone::datum:
        // An emptied mask ("  .  .  ") is an emptied field.
        if (tekst.find_first_not_of(" ._/") == std::string::npos) return {db::Value::null(), {}};
        if (const auto datum = Datum::izUnosa(tekst)) return {db::Value(datum->uSql()), {}};
        return {std::nullopt, porukaDatuma(natpis, tekst)};
    default:
        break;
    }
    const MjeraPolja mjera = mjeraKolone(kolona);
    const CitanjeBroja broj = procitajUneseniBroj(tekst, mjera);
    // The stored text is the reader's normalized form, with a decimal point and no grouping.
    if (broj.broj) return {db::Value(broj.broj->tekst), {}};
    return {std::nullopt, porukaBroja(broj.greska, natpis, tekst, mjera)};
}

std::string prikazKolone(const db::Column& kolona, const db::Value& vrijednost) {
    std::string tekst = vrijednost.asString();
    switch (vrstaKolone(kolona)) {
    case VrstaKolone::datum:
        if (tekst.empty() || tekst.compare(0, 10, "0000-00-00") == 0) return {};
        return Datum::izSql(tekst).dugo();
    case VrstaKolone::decimalniBroj: {
        // A value the window computed and not yet stored ("170") shows as the column keeps it.
        double broj = 0;
        // from_chars ignores the process locale and must consume the whole text; anything else
        // falls back to swapping points for commas, so a stored "3.5" shows as "3,5".
        const auto procitano = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
        if (kolona.decimals < kBezFiksnihDecimala && procitano.ec == std::errc() &&
            procitano.ptr == tekst.data() + tekst.size())
            return napisiBroj(broj, static_cast<int>(kolona.decimals));
        for (char& c : tekst)
            if (c == '.') c = ',';
        return tekst;
    }
    default:
        return tekst;
    }
}

} // namespace velmora
