#pragma once
// The prints of the books of incoming invoices, domestic ("KUF") and import ("KUF - uvoz"): a
// range of months (several months as one PDF with monthly sections and the recapitulation),
// the year by months, and the books' descriptions for the shared book printing.

#include "books/otvaranje_kufa.h"
#include "books/stampa_knjige.h"

#include <filesystem>
#include <string>

namespace velmora::books {

// The layouts as shipped in the default report tables.
inline constexpr int izvjestajKUFa = 1135;
inline constexpr int izvjestajUKUFa = 1136;
inline constexpr int izvjestajKUFpoMjesecima = 1211;
inline constexpr int izvjestajUKUFpoMjesecima = 1212;

OpisKnjige opisKUFa();
OpisKnjige opisUKUFa();
// The recapitulations: per month of the range that has invoices a row "Ukupno M. mjesec",
// then " --- U K U P N O ---"; the invoice columns (rbr, brfakture, datf, pbroj) null.
std::string upitRekapitulacijeKUFa(int odMjeseca, int doMjeseca);
std::string upitRekapitulacijeUKUFa(int odMjeseca, int doMjeseca);

// The book of the menu's "KUF" or "KUF - uvoz" for a range of months as a PDF: one month as
// the engine writes it, several with monthly sections and the recapitulation. Answers the
// pages written (0: nothing to print, said; -1: a failing query, said). (printKUF, printUKUF)
int stampajKUFuPdf(reports::TMyRep& rep, KnjigaKUFa knjiga, const KljuceviKnjige& k, int odMjeseca,
                   int doMjeseca, const std::filesystem::path& izlaz, Prompt& prompt);
// "KUF po mjesecima", "KUF - uvoz po mjesecima": months 1 to 12 in one run.
// (KUFpomjesecima1Click, KUFuvozpomjesecima1Click)
bool stampajKUFpoMjesecima(reports::TMyRep& rep, KnjigaKUFa knjiga, const KljuceviKnjige& k,
                           const std::filesystem::path& izlaz);

} // namespace velmora::books
