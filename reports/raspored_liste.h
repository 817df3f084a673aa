#pragma once
// The layout of a catalogue's list print as plain functions: where each column stands and how
// wide it is, whether the page is turned, the letter size, how a cell too long for its column
// is cut, and which rows each page holds. The print only draws what these answer.

#include "reports/pdf/page_size.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::reports {

// Sizes of the print, in points (72 to an inch) and hundredths of an inch for the rows.
namespace lista {
inline constexpr double margina = 0.4 * 72;                     // left and right
inline constexpr double sirinaUspravne = pdf::kPageWidthPoints; // the page of page_size.h
inline constexpr double sirinaPolozene = pdf::kPageHeightPoints;
inline constexpr double razmakKolona = 0.15 * 72;
inline constexpr int velicinaSlova = 11; // the letter size the natural widths are measured at
inline constexpr int najmanjaVelicina = 8;
} // namespace lista

struct RasporedKolona {
    bool polozena = false;               // the page is turned (landscape)
    int velicina = lista::velicinaSlova; // letter size of headings and cells
    std::vector<double> lijevo;          // left edge of each column, points from the page's left
    std::vector<double> sirina;          // width of each column, points
    double desno() const;                // right edge of the last column
};

// Columns of these natural widths (widest heading or cell at 11 points) side by side with a
// gap between them: upright when they fit, else turned; on a turned page the letters get
// smaller down to 8 points until they fit, and when even that is not enough the widest
// columns are cut to one common width, so that the columns never leave the page.
RasporedKolona rasporediKolone(const std::vector<double>& prirodneSirine);

// The text cut to the width, whole letters (UTF-8) from the left followed by "…"; the text as
// it is when it fits. `sirinaTeksta` measures UTF-8 text in points.
std::string skratiNaSirinu(std::string_view tekst, double sirina,
                           const std::function<double(std::string_view)>& sirinaTeksta);

// The rows of each page, in hundredths of an inch from the top: the first page's rows start
// at 1.55 (under the title, the headings and the rule), a further page's at 0.9 (under the
// headings repeated and the rule), 0.2 apart; a page ends with the first row that lies below
// 9.5 on an upright page, 7.0 on a turned one. There is always one page.
struct StranaListe {
    std::size_t prviRed = 0;
    std::size_t brojRedova = 0;
    int vrhRedova = 0; // y of the page's first row, hundredths of an inch
};
inline constexpr int korakReda = 20;
std::vector<StranaListe> prelomiListu(std::size_t brojRedova, bool polozena);

} // namespace velmora::reports
