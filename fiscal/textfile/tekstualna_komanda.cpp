/*
 * Builds the fiskal-1 command file in memory: each dodaj method formats its fields with
 * poljeTeksta and broj and passes them to red, which appends one complete line to tekst_, so the
 * lines come in the order the methods are called. tekst_ stays UTF-8 for the journal; bajtovi
 * converts it only when the file's bytes are asked for.
 */
#include "fiscal/textfile/tekstualna_komanda.h"

#include "core/money.h"
#include "reports/pdf/cp1250.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora::fiscal::textfile {

namespace {

constexpr std::string_view kPrefiks = ",1,______,_,__;";
// As a duzina, npos can never be reached by the character count, so the field is not cut.
constexpr std::size_t kBezGranice = std::string::npos;

std::string dvijeCifre(int n) {
    char b[4];
    // Only the last two digits are kept and zero-padded: 7 gives "07", 123 gives "23".
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

// Day, month and year, two digits each: day 5, month 3 and a year ending in 24 give "050324".
std::string ddmmyy(const Datum& d) {
    return dvijeCifre(d.dan) + dvijeCifre(d.mjesec) + dvijeCifre(d.godina % 100);
}

} // namespace

std::string poljeTeksta(std::string_view tekst, std::size_t duzina) {
    std::string out;
    std::size_t znakova = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(tekst[i]);
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((c & 0xC0) != 0x80) {
            // The cut is made only at a character's first byte, so a multi-byte character is never
            // split; "Čaj;x" with duzina 3 gives "Čaj", the ';' going with the rest.
            if (znakova == duzina) break;
            ++znakova;
        }
        out += (c == ';' || c == '\r' || c == '\n') ? ' ' : static_cast<char>(c);
    }
    return out;
}

std::string broj(double vrijednost, int decimale) {
    double z = zaokruzi(vrijednost, decimale);
    if (z == 0) z = 0; // no "-0.00"
    char b[64];
    // Not printf: the machine's locale would put a comma.
    auto [kraj, ec] = std::to_chars(b, b + sizeof b, z, std::chars_format::fixed, decimale);
    // When the conversion does not fit the buffer, the field is written empty rather than
    // truncated.
    return ec == std::errc() ? std::string(b, kraj) : std::string();
}

void TekstualnaKomanda::red(char slovo, const std::string& polja) {
    tekst_ += slovo;
    tekst_ += kPrefiks;
    tekst_ += polja;
    tekst_ += "\r\n";
}

void TekstualnaKomanda::dodajQ(int broj, std::string_view tekst) {
    red('Q', std::to_string(broj) + ";" + poljeTeksta(tekst, 40));
}

void TekstualnaKomanda::dodajK(std::string_view brojRacunaZaPovrat, std::string_view porezniBroj,
                               std::string_view naziv, std::string_view adresa, std::string_view mjesto) {
    // The refund number and the tax number are never cut, and the empty fields between ";;" keep
    // every later field at its fixed position.
    red('K', poljeTeksta(brojRacunaZaPovrat, kBezGranice) + ";;;" + poljeTeksta(porezniBroj, kBezGranice) +
                 ";" + poljeTeksta(naziv, 24) + ";;" + poljeTeksta(adresa, 24) + ";" +
                 poljeTeksta(mjesto, 24) + ";");
}

void TekstualnaKomanda::dodajS(std::string_view naziv, int poreznaGrupa, double popust, int plu,
                               double kolicina, double cijena) {
    red('S', poljeTeksta(naziv, 32) + ";" + broj(cijena, 2) + ";" + broj(kolicina, 3) + ";1;1;" +
                 std::to_string(poreznaGrupa) + ";0;" + std::to_string(plu) + ";" + broj(popust, 2) + ";;;");
}

void TekstualnaKomanda::dodajT() {
    red('T', "");
}

void TekstualnaKomanda::dodajT(int vrstaPlacanja, double iznos) {
    red('T', std::to_string(vrstaPlacanja) + ";" + broj(iznos, 2));
}

void TekstualnaKomanda::dodajZ() {
    red('Z', "");
}

void TekstualnaKomanda::dodajX() {
    red('X', "");
}

void TekstualnaKomanda::dodajR(const Datum& od, const Datum& do_) {
    red('R', "6;" + ddmmyy(od) + ";" + ddmmyy(do_) + ";");
}

std::string TekstualnaKomanda::bajtovi() const {
    return pdf::Utf8ToCp1250(tekst_).bytes;
}

} // namespace velmora::fiscal::textfile
