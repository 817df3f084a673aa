#pragma once
// The KIF prints: "KIF v.1" (one month), "KIF" (a range of months; several months as one PDF
// with monthly sections and the recapitulation), "KIF po mjesecima" (the year), the KIF
// window's list, and the KIF's description for the shared book printing.

#include "books/stampa_knjige.h"

#include <filesystem>
#include <string>

namespace velmora::catalogue {
class DijalogPerioda;
} // namespace velmora::catalogue

namespace velmora::books {

// The layouts as shipped in the default report tables.
inline constexpr int izvjestajListeKIFa = 2;
inline constexpr int izvjestajKIFv1 = 3;
inline constexpr int izvjestajKIFa = 32;
inline constexpr int izvjestajKIFpoMjesecima = 1210;

OpisKnjige opisKIFa();
std::string upitRekapitulacijeKIFa(int odMjeseca, int doMjeseca);

// The period dialog as "KIF v.1" shows it: only the month box "KIF za mjesec" with the
// working month, PDF (checked) or Windows printing, no text printing.
void pripremiDijalogKIFv1(catalogue::DijalogPerioda& dijalog, int radniMjesec);
// As "KIF" shows it: month from and month to, both the working month.
void pripremiDijalogKIFa(catalogue::DijalogPerioda& dijalog, int radniMjesec);

// KIF v.1 (report 3) of one month: keys p1, p2, p3 = the month as typed, sVDKIF. Loads and
// keys the engine; the caller writes the PDF or previews and prints.
void pripremiKIFv1(reports::TMyRep& rep, const KljuceviKnjige& k, const std::string& mjesec);
// KIF (report 32) of a range of months: loaded and keyed.
void pripremiKIF(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca);
// The PDF of "KIF": one month as the engine writes it, several with monthly sections and the
// recapitulation. Answers the pages written (0: nothing to print, said).
int stampajKIFuPdf(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca,
                   const std::filesystem::path& izlaz, Prompt& prompt);
// KIF po mjesecima (report 1210): months 1 to 12 in one run.
bool stampajKIFpoMjesecima(reports::TMyRep& rep, const KljuceviKnjige& k, const std::filesystem::path& izlaz);

} // namespace velmora::books
