/*
 * Report pages drawn through Povrsina become fixed-width text lines: tekst, linija and brojStrane
 * only collect positioned pieces, zavrsiStranu turns one page's pieces into lines and keeps them,
 * and ispisiUTekst draws each page this way, converts the letters and writes the file. Sizes
 * answered to the report assume 10 characters and 6 lines to the inch, whatever the font.
 */
#include "reports/tekstualni_ispis.h"

#include "core/prompt.h"
#include "core/utf8.h"
#include "reports/my_rep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

namespace velmora::reports {

namespace {

// The characters of bytes 0x80 to 0xFF in code page 852.
constexpr std::array<char32_t, 128> cp852 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
    0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
    0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
    0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

// Decodes UTF-8 by the length its lead byte announces; a byte that cannot start a sequence, or a
// sequence cut by the end, becomes one '?' and decoding resumes at the next byte.
std::u32string dekodiraj(std::string_view utf8) {
    std::u32string izlaz;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int duzina = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (duzina == 0 || i + static_cast<std::size_t>(duzina) > utf8.size()) {
            izlaz += U'?';
            ++i;
            continue;
        }
        // The lead byte keeps its low 7-duzina bits and each following byte adds six: C4 8D gives
        // (4 << 6) | 0x0D = 0x10D.
        char32_t znak = duzina == 1 ? b : b & (0x7F >> duzina);
        for (int k = 1; k < duzina; ++k)
            znak = (znak << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        izlaz += znak;
        i += static_cast<std::size_t>(duzina);
    }
    return izlaz;
}

std::string kodiraj(std::u32string_view tekst) {
    std::string izlaz;
    for (char32_t z : tekst)
        appendUtf8(izlaz, z);
    return izlaz;
}

// Jus7 selects its own table and every other value gets the mark-free one; uZnakeStampaca never
// asks with Cp852.
const std::map<char32_t, const char*>& bosanskaSlova(KonverzijaZnakova k) {
    static const std::map<char32_t, const char*> jus7 = {{U'Š', "["}, {U'Đ', "\\"}, {U'Ć', "]"}, {U'Č', "^"},
                                                         {U'Ž', "@"}, {U'š', "{"},  {U'đ', "|"}, {U'ć', "}"},
                                                         {U'č', "~"}, {U'ž', "`"}};
    static const std::map<char32_t, const char*> ascii = {
        {U'Š', "S"}, {U'Đ', "Dj"}, {U'Ć', "C"}, {U'Č', "C"}, {U'Ž', "Z"},
        {U'š', "s"}, {U'đ', "dj"}, {U'ć', "c"}, {U'č', "c"}, {U'ž', "z"}};
    return k == KonverzijaZnakova::Jus7 ? jus7 : ascii;
}

// Inches become a text column at 10 per inch, rounded and never left of 0: x = 1.26 gives column
// 13.
int stupac(double x) {
    return std::max(0, static_cast<int>(std::lround(x * TekstualniIspis::znakovaPoInchu)));
}

} // namespace

KonverzijaZnakova konverzijaZnakova(std::string_view konv) {
    if (konv == "8to7") return KonverzijaZnakova::Jus7;
    if (konv == "8toA" || konv == "7toA") return KonverzijaZnakova::Ascii;
    return KonverzijaZnakova::Cp852;
}

std::string uZnakeStampaca(std::string_view utf8, KonverzijaZnakova konverzija) {
    std::string izlaz;
    for (char32_t z : dekodiraj(utf8)) {
        if (z < 0x80) {
            izlaz += static_cast<char>(z);
            continue;
        }
        if (konverzija == KonverzijaZnakova::Cp852) {
            const auto* nadjen = std::find(cp852.begin(), cp852.end(), z);
            izlaz += nadjen == cp852.end() ? '?' : static_cast<char>(0x80 + (nadjen - cp852.begin()));
            continue;
        }
        const auto& slova = bosanskaSlova(konverzija);
        const auto nadjeno = slova.find(z);
        izlaz += nadjeno == slova.end() ? "?" : nadjeno->second;
    }
    return izlaz;
}

void TekstualniIspis::tekst(std::string_view utf8, const reports::StavkaIzvjestaja&, double x, double y) {
    if (!utf8.empty()) komadi_.push_back({y, x, std::string(utf8), x});
}

double TekstualniIspis::sirinaTeksta(std::string_view utf8, const reports::StavkaIzvjestaja&) const {
    // Width counts code points, not bytes, so "Račun" is 0.5 inch though its UTF-8 has six bytes.
    return static_cast<double>(dekodiraj(utf8).size()) / znakovaPoInchu;
}

double TekstualniIspis::visinaTeksta(const reports::StavkaIzvjestaja&) const {
    return 1.0 / redovaPoInchu;
}

void TekstualniIspis::linija(double x1, double y1, double x2, double y2) {
    if (std::abs(y1 - y2) > 1e-9) return; // only horizontal rules have a form in text
    komadi_.push_back({y1, std::min(x1, x2), {}, std::max(x1, x2)});
}

void TekstualniIspis::brojStrane(std::string_view tekst) {
    komadi_.push_back({10.6, 4.2, std::string(tekst), 4.2});
}

void TekstualniIspis::zavrsiStranu() {
    // Sorting by height, then texts before rules of the same height, then x, lets each line be
    // built left to right; the stable sort keeps equal pieces in drawing order.
    std::stable_sort(komadi_.begin(), komadi_.end(), [](const Komad& a, const Komad& b) {
        return std::tuple(a.y, a.tekst.empty(), a.x) < std::tuple(b.y, b.tekst.empty(), b.x);
    });
    constexpr double tolerancija = 0.5 / redovaPoInchu;
    std::vector<std::u32string> redovi;
    double yReda = 0;
    bool redPravila = false;
    int kraj = 0; // where the last text of the line ends
    for (const Komad& k : komadi_) {
        const bool pravilo = k.tekst.empty();
        // A new line starts at the first piece, when a piece lies more than half a line (1/12
        // inch) below the line's first piece, or when text and rule alternate, so a rule at a
        // text's height gets its own line beneath it.
        if (redovi.empty() || k.y - yReda > tolerancija || pravilo != redPravila) {
            // A first piece at 0.5 inch gives lround(3)+1 = 4 lines, the piece on the last; a
            // later gap of 0.5 inch adds 3 lines, two of them empty.
            const int razmak = redovi.empty() ? static_cast<int>(std::lround(k.y * redovaPoInchu))
                                              : static_cast<int>(std::lround((k.y - yReda) * redovaPoInchu));
            // The top margin as empty lines; a gap of at least one line between two lines.
            const int novih = redovi.empty() ? razmak + 1 : std::max(1, razmak);
            for (int i = 0; i < novih; ++i)
                redovi.emplace_back();
            yReda = k.y;
            redPravila = pravilo;
            kraj = 0;
        }
        std::u32string& red = redovi.back();
        std::u32string znakovi =
            pravilo ? std::u32string(static_cast<std::size_t>(std::max(1, stupac(k.doX) - stupac(k.x))), U'-')
                    : dekodiraj(k.tekst);
        int pocetak = stupac(k.x);
        // Text that would start inside the previous one moves one blank past its end: a text
        // ending at column 16 followed by one at column 14 starts at 17.
        if (pocetak < kraj) pocetak = kraj + 1;
        const auto p = static_cast<std::size_t>(pocetak);
        if (red.size() < p + znakovi.size()) red.resize(p + znakovi.size(), U' ');
        std::copy(znakovi.begin(), znakovi.end(), red.begin() + static_cast<std::ptrdiff_t>(p));
        kraj = pocetak + static_cast<int>(znakovi.size());
    }
    std::vector<std::string> strana;
    for (std::u32string& red : redovi) {
        while (!red.empty() && red.back() == U' ')
            red.pop_back();
        strana.push_back(kodiraj(red));
    }
    strane_.push_back(std::move(strana));
    komadi_.clear();
}

bool ispisiUTekst(reports::TMyRep& izvjestaj, const std::filesystem::path& fajl, KonverzijaZnakova konverzija,
                  Prompt& prompt) {
    const int strana = izvjestaj.nadjiBrojStrana();
    // A negative count returns at once without a message here; zero tells the user.
    if (strana < 0) return false;
    if (strana == 0) {
        prompt.message("Nema podataka za izvještaj!");
        return false;
    }
    TekstualniIspis ispis;
    for (int s = 1; s <= strana; ++s) {
        // A page that fails to draw stops the print before the file is opened, so an existing file
        // is left untouched.
        if (!izvjestaj.CrtajStranu(ispis, s)) return false;
        ispis.zavrsiStranu();
    }
    std::string sadrzaj;
    for (const auto& stranica : ispis.strane()) {
        for (const std::string& red : stranica)
            sadrzaj += uZnakeStampaca(red, konverzija) + "\r\n";
        sadrzaj += '\f';
    }
    // Binary mode keeps CR LF and the converted bytes as built; the stream is checked after close,
    // so a failure to open and a failure to write both reach the user.
    std::ofstream izlaz(fajl, std::ios::binary | std::ios::trunc);
    izlaz << sadrzaj;
    izlaz.close();
    if (!izlaz) {
        prompt.message("Fajl " + fajl.string() + " se ne može snimiti.");
        return false;
    }
    return true;
}

} // namespace velmora::reports
