/*
 * Works out an item's printed text. vrijednostStavke first tries the item's column in the current
 * row, formatted by the column's server type. Failing that, it reads the item's key: a counter, a
 * caller key, a sum or a date. Key parts are put into formats by formatSKljucevima, and
 * rastaviKljuc splits off sign and centring prefixes.
 */
#include "reports/vrijednost_stavke.h"

#include "core/db/result_set.h"
#include "reports/format_vrijednosti.h"

#include <charconv>
#include <cmath>

namespace velmora::reports {
namespace {

// Server field type codes of the text protocol.
bool realniTip(unsigned t) {
    // Codes here take a real format and those in cijeliTip an integer one; any other code prints
    // as text.
    return t == 0 || t == 4 || t == 5 || t == 246;
}
bool cijeliTip(unsigned t) {
    return t == 1 || t == 2 || t == 3 || t == 8 || t == 9 || t == 13;
}

double uBroj(const std::string& tekst) {
    double v = 0;
    std::string_view t = tekst;
    // Leading spaces are skipped because from_chars rejects them. Text that starts no number
    // leaves 0, so a missing key counts as zero.
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// A format may take a part from a key, "%11.#decCijene#f" (a format holds 20 characters, so
// such keys have short names): the decimals of a price follow
// the company's rounding setting without a layout per setting. A key not given leaves nothing.
std::string formatSKljucevima(const std::string& format, const std::map<std::string, std::string>& kljucevi) {
    // Each pair of '#' is replaced left to right, the rest by recursion: "%#s#.#dc#f" with s=6,
    // dc=1 gives "%6.1f". A lone '#' stays.
    const auto pocetak = format.find('#');
    if (pocetak == std::string::npos) return format;
    const auto kraj = format.find('#', pocetak + 1);
    if (kraj == std::string::npos) return format;
    const auto it = kljucevi.find(format.substr(pocetak + 1, kraj - pocetak - 1));
    return format.substr(0, pocetak) + (it == kljucevi.end() ? std::string() : it->second) +
           formatSKljucevima(format.substr(kraj + 1), kljucevi);
}

std::string izKolone(const std::string& akfmt, const db::ResultSet& rs, std::size_t red, int kolona) {
    const db::Value& v = rs.rows()[red][static_cast<std::size_t>(kolona)];
    const unsigned tip = rs.columns()[static_cast<std::size_t>(kolona)].type;
    if (realniTip(tip)) return formatirajRealni(akfmt.empty() ? "%7.2f" : akfmt, v.asDouble());
    if (cijeliTip(tip)) return formatirajCijeli(akfmt.empty() ? "%5d" : akfmt, v.asInt());
    return akfmt.empty() ? v.asString() : formatirajTekst(akfmt, v.asString());
}

} // namespace

RastavljenKljuc rastaviKljuc(const std::string& kljuc) {
    RastavljenKljuc r;
    std::string_view k = kljuc;
    // Doubled signs are tried first, so "--x" is not read as "-" with name "-x"; only one sign is
    // taken.
    for (std::string_view znak : {"--", "++", "-", "+"}) {
        if (k.starts_with(znak)) {
            r.znak = znak;
            k.remove_prefix(znak.size());
            break;
        }
    }
    // '!' counts only after the sign: "-!$x" is centred with name "$x", while "!-x" keeps "-x" as
    // its name.
    if (k.starts_with('!')) {
        r.centrirano = true;
        k.remove_prefix(1);
    }
    r.ime = k;
    return r;
}

std::string tekstOpisa(const StavkaIzvjestaja& s) {
    return s.opfmt.empty() ? s.opis : formatirajTekst(s.opfmt, s.opis);
}

VrijednostStavke vrijednostStavke(const StavkaIzvjestaja& s, const db::ResultSet* podaci, std::size_t red,
                                  const std::map<std::string, std::string>& kljucevi, const Brojaci& b) {
    VrijednostStavke v;
    const std::string akfmt = formatSKljucevima(s.akfmt, kljucevi);
    // A missing or null cell falls through to the key; a found value returns with centrirano left
    // false.
    if (!s.atribut.empty() && podaci && red < podaci->size()) {
        const int kolona = podaci->columnIndex(s.atribut);
        if (kolona >= 0 && !podaci->rows()[red][static_cast<std::size_t>(kolona)].isNull()) {
            v.tekst = izKolone(akfmt, *podaci, red, kolona);
            return v;
        }
    }
    const RastavljenKljuc k = rastaviKljuc(s.kljuc);
    v.centrirano = k.centrirano;
    if (k.ime.empty()) return v;

    const std::string brojFormat = akfmt.empty() ? "%2d." : akfmt;
    if (k.ime == "#rbr") {
        v.tekst = formatirajCijeli(brojFormat, b.rbr);
        return v;
    }
    if (k.ime == "#rbrp") {
        v.tekst = formatirajCijeli(brojFormat, b.rbrp);
        return v;
    }
    if (k.ime == "#ukBrStr") {
        v.tekst = formatirajCijeli(brojFormat, b.ukBrStr);
        return v;
    }
    if (k.ime == "#tekBrStr") {
        v.tekst = formatirajCijeli(brojFormat, b.tekBrStr);
        return v;
    }

    auto it = kljucevi.find(k.ime);
    const std::string vrijednost = it == kljucevi.end() ? std::string() : it->second;
    const bool zbir = k.ime.starts_with('$');
    double broj = uBroj(vrijednost);
    if (!k.znak.empty()) {
        const bool negativni = k.znak.find('-') != std::string::npos;
        // "-" wants a negative number and "+" a positive one, so zero fails both. A failure prints
        // nothing, and a doubled sign also hides the label.
        if (negativni ? broj >= 0 : broj <= 0) {
            v.opis = k.znak.size() == 1;
            return v;
        }
        broj = std::fabs(broj);
    }
    if (zbir) {
        v.tekst = formatirajRealni(akfmt.empty() ? "%7.2f" : akfmt, broj);
    } else if (!k.znak.empty()) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, broj);
        v.tekst = akfmt.empty() ? std::string(buf, r.ptr) : formatirajTekst(akfmt, std::string(buf, r.ptr));
    } else if (k.ime.starts_with('d') && vrijednost.size() >= 8) {
        v.tekst =
            vrijednost.substr(vrijednost.size() - 2) + vrijednost.substr(4, 4) + vrijednost.substr(0, 4);
    } else {
        v.tekst = akfmt.empty() ? vrijednost : formatirajTekst(akfmt, vrijednost);
    }
    return v;
}

} // namespace velmora::reports
