/*
 * Turns what a user types into a number field into a canonical dot-decimal text and a double, or
 * into an error. The input passes through four steps: special spaces are normalised and the edges
 * trimmed; a sign is taken; razdvoji decides which of comma, dot or space is the decimal separator
 * and which is grouping, and checks the groups; and the integer and decimal parts are trimmed of
 * redundant zeros. The value is parsed with std::from_chars, so the process locale plays no part,
 * and is then checked against the field's MjeraPolja. porukaBroja turns a GreskaBroja into the
 * Bosnian message shown for the field.
 */
#include "core/uneseni_broj.h"

#include "core/bosnian_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velmora {

namespace {

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// Spaces a desktop may put into a number: the no-break and the narrow no-break space.
std::string bezPosebnihRazmaka(std::string tekst) {
    // Each special space is replaced by a plain one. The search resumes at the replacement, which
    // is safe because a single space cannot start either pattern.
    for (const std::string razmak : {"\xC2\xA0", "\xE2\x80\xAF"})
        for (auto mjesto = tekst.find(razmak); mjesto != std::string::npos;
             mjesto = tekst.find(razmak, mjesto))
            tekst.replace(mjesto, razmak.size(), " ");
    // Only ASCII spaces are trimmed, so after the replacement above a no-break space at either
    // edge is trimmed too; text of nothing but spaces becomes empty.
    const auto prvi = tekst.find_first_not_of(' ');
    if (prvi == std::string::npos) return {};
    return tekst.substr(prvi, tekst.find_last_not_of(' ') - prvi + 1);
}

// The whole part with its grouping taken out, or nothing when the groups are not threes
// after a first group of one to three digits.
std::optional<std::string> bezGrupisanja(const std::string& cijeli, char grupa) {
    // Without a grouping character the whole part must be bare digits.
    if (grupa == 0) {
        if (!std::all_of(cijeli.begin(), cijeli.end(), cifra)) return std::nullopt;
        return cijeli;
    }
    std::string cifre;
    std::size_t pocetak = 0;
    // The first group may hold one to three digits and every later group exactly three.
    // "1.234.567" gives "1", "234", "567" → "1234567"; "1.23.456" fails at "23"; an empty group,
    // as in "1..234", also fails.
    for (bool prva = true;; prva = false) {
        const std::size_t kraj = std::min(cijeli.find(grupa, pocetak), cijeli.size());
        const std::string dio = cijeli.substr(pocetak, kraj - pocetak);
        const bool dobarDio = prva ? !dio.empty() && dio.size() <= 3 : dio.size() == 3;
        if (!dobarDio || !std::all_of(dio.begin(), dio.end(), cifra)) return std::nullopt;
        cifre += dio;
        if (kraj == cijeli.size()) return cifre;
        pocetak = kraj + 1;
    }
}

struct Dijelovi {
    std::string cijeli, decimale;
    bool dvosmisleno = false; // a lone separator and three digits after it: "1.000"
};

// Splits the unsigned text at its decimal separator and takes the grouping out.
std::optional<Dijelovi> razdvoji(const std::string& tekst) {
    if (!std::all_of(tekst.begin(), tekst.end(),
                     [](char c) { return cifra(c) || c == ',' || c == '.' || c == ' '; }))
        return std::nullopt;
    // The decimal separator is the last one when both comma and dot appear: "1.234,56" → decimal
    // ',' and grouping '.'; "1,234.56" → decimal '.' and grouping ','. With spaces present as well
    // there would be two kinds of grouping.
    const auto zareza = std::count(tekst.begin(), tekst.end(), ',');
    const auto tacaka = std::count(tekst.begin(), tekst.end(), '.');
    const bool razmaci = tekst.find(' ') != std::string::npos;
    char decimalni = 0, grupa = razmaci ? ' ' : 0;
    if (zareza > 0 && tacaka > 0) {
        decimalni = tekst.find_last_of(",.") == tekst.rfind(',') ? ',' : '.';
        if (razmaci) return std::nullopt; // two kinds of grouping
        grupa = decimalni == ',' ? '.' : ',';
    } else if (zareza + tacaka == 1) {
        decimalni = zareza ? ',' : '.';
    } else if (zareza + tacaka > 1) {
        if (razmaci) return std::nullopt;
        grupa = zareza ? ',' : '.';
    }
    Dijelovi d;
    std::string cijeli = tekst;
    if (decimalni != 0) {
        const auto mjesto = tekst.rfind(decimalni);
        // The decimal separator may occur only once: "1.234,5.6" has decimal '.' twice and is
        // refused.
        if (std::count(tekst.begin(), tekst.end(), decimalni) != 1) return std::nullopt;
        cijeli = tekst.substr(0, mjesto);
        d.decimale = tekst.substr(mjesto + 1);
        if (d.decimale.empty() || !std::all_of(d.decimale.begin(), d.decimale.end(), cifra))
            return std::nullopt;
        // Marked ambiguous only when there is no grouping at all; "1.234,567" has grouping and so
        // is read with three plain decimals.
        d.dvosmisleno = grupa == 0 && d.decimale.size() == 3;
    }
    // ",5" reads as 0.5; an empty whole part with no decimals, as in an empty string or a lone
    // "-", is refused.
    if (cijeli.empty()) {
        if (d.decimale.empty()) return std::nullopt;
        d.cijeli = "0";
        return d;
    }
    auto cifre = bezGrupisanja(cijeli, grupa);
    if (!cifre) return std::nullopt;
    d.cijeli = std::move(*cifre);
    return d;
}

std::string brojem(int n) {
    return std::to_string(n);
}

} // namespace

CitanjeBroja procitajUneseniBroj(const std::string& unos, MjeraPolja mjera) {
    std::string tekst = bezPosebnihRazmaka(unos);
    bool minus = false;
    if (!tekst.empty() && (tekst[0] == '-' || tekst[0] == '+')) {
        minus = tekst[0] == '-';
        tekst.erase(0, 1);
    }
    const std::optional<Dijelovi> dijelovi = razdvoji(tekst);
    if (!dijelovi) return {};
    std::string decimale = dijelovi->decimale;
    // Zeros past what the field holds change nothing: "2,340" is 2.34 in a field of two decimals.
    if (mjera.decimale) {
        // Trailing zeros are dropped only down to the field's decimals and never from an ambiguous
        // text. So "2,3400" with 2 decimals becomes "34", while "1.000" with 2 decimals keeps
        // "000" and is refused, since it may mean a thousand.
        while (!dijelovi->dvosmisleno && static_cast<int>(decimale.size()) > *mjera.decimale &&
               decimale.back() == '0')
            decimale.pop_back();
        if (static_cast<int>(decimale.size()) > *mjera.decimale)
            return {std::nullopt, GreskaBroja::previseDecimala};
    }
    std::string cijeli = dijelovi->cijeli;
    // Leading zeros go, but one digit always stays: "007" → "7", "000" → "0", because the cut is
    // capped at size−1.
    cijeli.erase(0, std::min(cijeli.find_first_not_of('0'), cijeli.size() - 1));
    // A zero value loses its minus sign: "-0,00" becomes "0.00", not "-0.00".
    const bool nula = cijeli == "0" && decimale.find_first_not_of('0') == std::string::npos;
    UneseniBroj broj;
    broj.tekst = (minus && !nula ? "-" : "") + cijeli + (decimale.empty() ? "" : "." + decimale);
    const auto procitano =
        std::from_chars(broj.tekst.data(), broj.tekst.data() + broj.tekst.size(), broj.vrijednost);
    // from_chars reports result_out_of_range for a text beyond a double, which is refused like a
    // value over the field's limit; the limit is compared with the magnitude, so it bounds
    // negatives too.
    if (procitano.ec != std::errc() || (mjera.najvise && std::fabs(broj.vrijednost) > *mjera.najvise))
        return {std::nullopt, GreskaBroja::prevelik};
    return {broj};
}

std::string porukaBroja(GreskaBroja greska, const std::string& natpis, const std::string& tekst,
                        MjeraPolja mjera) {
    const std::string polje = "Polje \"" + natpis + "\": ";
    // nijeBroj breaks out of the switch to the general message below, which is also what any value
    // outside the three cases gets.
    switch (greska) {
    case GreskaBroja::previseDecimala:
        return polje + "\"" + tekst + "\" ima previše decimala (najviše " +
               brojem(mjera.decimale.value_or(0)) + ").";
    case GreskaBroja::prevelik:
        return polje + "broj \"" + tekst + "\" je prevelik (najviše " +
               napisiBroj(mjera.najvise.value_or(0), mjera.decimale.value_or(0)) + ").";
    case GreskaBroja::nijeBroj:
        break;
    }
    return polje + "\"" + tekst + "\" nije ispravan broj. Upišite broj kao 250,50 ili 1.234,56.";
}

} // namespace velmora
