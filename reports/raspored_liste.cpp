/*
 * Computes the list print's layout from plain numbers: column edges and widths with the page's
 * orientation and letter size, text shortened to a width, and the rows of each page.
 * rasporediKolone works in up to three steps, each only when the previous one is not enough: turn
 * the page, shrink the letters, then cut the widest columns to one width found by
 * zajednickaSirina. ukupno is the shared measure of total width, gaps included.
 */
#include "reports/raspored_liste.h"

#include <algorithm>
#include <numeric>

namespace velmora::reports {

namespace {

// The column widths are scaled by faktor but the gaps are not; e.g. 100 and 50 at faktor 1 give
// 150 + 10.8 = 160.8.
double ukupno(const std::vector<double>& sirine, double faktor) {
    const double razmaci = sirine.empty() ? 0 : lista::razmakKolona * static_cast<double>(sirine.size() - 1);
    return std::accumulate(sirine.begin(), sirine.end(), 0.0) * faktor + razmaci;
}

// The common width c that the columns wider than it are cut to, so that all fit in `mjesta`.
double zajednickaSirina(std::vector<double> sirine, double mjesta) {
    // After sorting ascending, each step assumes columns i and above are all cut to c = (mjesta -
    // uze) / (n - i), and the first column not narrower than c fixes it. E.g. widths 50, 100, 300
    // in 300 points give c = 100 > 50, then 125 > 100, then 150 <= 300, so 150.
    std::sort(sirine.begin(), sirine.end());
    double uze = 0; // the columns narrower than the cut keep their width
    for (std::size_t i = 0; i < sirine.size(); ++i) {
        const double c = (mjesta - uze) / static_cast<double>(sirine.size() - i);
        // When the narrow columns alone take more than the space, c is negative and is clamped to
        // 0.
        if (c <= sirine[i]) return std::max(0.0, c);
        uze += sirine[i];
    }
    // Every column fits uncut: the widest width is returned, so taking the min with it changes
    // nothing.
    return sirine.empty() ? 0 : sirine.back();
}

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool jeNastavak(const char* c) {
    return (static_cast<unsigned char>(*c) & 0xC0) == 0x80;
}

} // namespace

double RasporedKolona::desno() const {
    // With no columns the right edge is the left margin.
    return lijevo.empty() ? lista::margina : lijevo.back() + sirina.back();
}

RasporedKolona rasporediKolone(const std::vector<double>& prirodne) {
    RasporedKolona r;
    std::vector<double> sirine = prirodne;
    const double uspravno = lista::sirinaUspravne - 2 * lista::margina;
    const double polozeno = lista::sirinaPolozene - 2 * lista::margina;
    // Columns that fit the upright page's usable width keep their natural widths at 11 points.
    if (ukupno(sirine, 1) > uspravno) {
        r.polozena = true;
        // The size drops one point at a time, down to 8 at most, measuring the natural widths
        // scaled by size / 11.
        while (r.velicina > lista::najmanjaVelicina && ukupno(sirine, r.velicina / double(lista::velicinaSlova)) > polozeno)
            --r.velicina;
        const double faktor = r.velicina / double(lista::velicinaSlova);
        for (double& s : sirine)
            s *= faktor;
        // Even at the smallest size the columns are too wide. The space for columns is the usable
        // width minus the unscaled gaps.
        if (ukupno(sirine, 1) > polozeno) {
            const double mjesta = polozeno - (ukupno(sirine, 1) - std::accumulate(sirine.begin(), sirine.end(), 0.0));
            const double c = zajednickaSirina(sirine, mjesta);
            for (double& s : sirine)
                s = std::min(s, c);
        }
    }
    double x = lista::margina;
    for (double s : sirine) {
        r.lijevo.push_back(x);
        r.sirina.push_back(s);
        x += s + lista::razmakKolona;
    }
    return r;
}

std::string skratiNaSirinu(std::string_view tekst, double sirina,
                           const std::function<double(std::string_view)>& sirinaTeksta) {
    if (sirinaTeksta(tekst) <= sirina) return std::string(tekst);
    static constexpr std::string_view tri = "…";
    std::size_t kraj = tekst.size();
    while (kraj > 0) {
        // Back one whole letter: over its continuation bytes to its first byte.
        do
            --kraj;
        while (kraj > 0 && jeNastavak(tekst.data() + kraj));
        std::string skraceno = std::string(tekst.substr(0, kraj)) + std::string(tri);
        if (sirinaTeksta(skraceno) <= sirina) return skraceno;
    }
    return sirinaTeksta(tri) <= sirina ? std::string(tri) : std::string();
}

// There is always one page, even for zero rows, because the loop body runs once: brojRedova 0
// gives the page {0, 0, 155}.
std::vector<StranaListe> prelomiListu(std::size_t brojRedova, bool polozena) {
    constexpr int prviVrh = 155, sljedeciVrh = 90;
    const int dno = polozena ? 700 : 950;
    std::vector<StranaListe> strane;
    std::size_t red = 0;
    do {
        const int vrh = strane.empty() ? prviVrh : sljedeciVrh;
        // The page ends with its first row below the bottom: rows 0 … (dno - vrh) / korak + 1.
        const auto staje = static_cast<std::size_t>((dno - vrh) / korakReda + 2);
        const std::size_t broj = std::min(staje, brojRedova - red);
        strane.push_back({red, broj, vrh});
        red += broj;
    } while (red < brojRedova);
    return strane;
}

} // namespace velmora::reports
