#pragma once
// The printing every VAT book shares: a range of months into one PDF, one section per month
// (its own page headers, page totals and totals carried from page to page) followed by the
// recapitulation of the months and their grand total; and the book's rows for a spreadsheet.
// A book is described once (OpisKnjige) and found by its name.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {
class Prompt;
class TDataModule1;
namespace db {
class Connection;
}
namespace reports {
class TMyRep;
}
} // namespace velmora

namespace velmora::catalogue {
class DijalogPerioda;
} // namespace velmora::catalogue

namespace velmora::books {

struct OpisKnjige {
    std::string_view ime; // "KIF", "KUF", "UKUF"
    // The layout of a range of months; its detail query takes the keys p1 (company), p2 (year),
    // p3 and p4 (first and last month) and sVDKIF.
    int izvjestaj = 0;
    // The recapitulation: one row per month of the range that has rows, ascending, then the
    // grand-total row; the layout's columns, a column no row fills is null. The months are
    // the caller's numbers; the other placeholders are filled by the report engine.
    std::string (*upitRekapitulacije)(int odMjeseca, int doMjeseca) = nullptr;
};

// The book of that name, or nothing.
const OpisKnjige* opisKnjige(std::string_view ime);

// getUpitRekMjesKIFKUF: the recapitulation query of the book; empty for an unknown book.
std::string getUpitRekMjesKIFKUF(std::string_view knjiga, int odMjeseca, int doMjeseca);

// The keys every book print sets: p1 company name, p2 business year, sVDKIF.
struct KljuceviKnjige {
    std::string imeFirme;
    int godina = 0;
    std::string sVDKIF;
};
void postaviKljuceveKnjige(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca);

// godisnjiKIFKUF: with the book's layout loaded and its keys set (p3, p4 the month range),
// writes the months one after another and then the recapitulation into `izlaz`, the pages
// numbered on across them. Answers the number of pages; 0 after "Nema podataka za
// izvještaj!" (nothing written), -1 after a failing query (said).
int godisnjiKIFKUF(reports::TMyRep& rep, std::string_view knjiga, const std::filesystem::path& izlaz,
                   Prompt& prompt);

// The period dialog as the book prints show it: month from and month to, both the working
// month; PDF (checked) or Windows printing, no text printing.
void pripremiDijalogRasponaMjeseci(catalogue::DijalogPerioda& dijalog, int radniMjesec);

// The book's layout of a range of months loaded and keyed, for the preview and the printer.
void pripremiKnjigu(reports::TMyRep& rep, const OpisKnjige& knjiga, const KljuceviKnjige& k, int odMjeseca,
                    int doMjeseca);

// The year of a book by months (one recapitulation row per month and the total) into a PDF:
// layout `izvjestaj`, months 1 to 12. False when nothing was written.
bool stampajKnjiguPoMjesecima(reports::TMyRep& rep, int izvjestaj, const KljuceviKnjige& k,
                              const std::filesystem::path& izlaz);

// A book for a range of months as a PDF: its layout loaded and keyed, one month as the engine
// writes it, several through godisnjiKIFKUF. Answers the pages written (0: nothing to print,
// said; -1: a failing query, said).
int stampajKnjiguUPdf(reports::TMyRep& rep, const OpisKnjige& knjiga, const KljuceviKnjige& k, int odMjeseca,
                      int doMjeseca, const std::filesystem::path& izlaz, Prompt& prompt);

// The rows of the layout's detail query for the loaded keys as a spreadsheet file: UTF-8,
// ";" between the fields, a header line of the column names, numbers with a decimal comma.
// Answers the number of rows written.
std::size_t pisiCsvKnjige(reports::TMyRep& rep, db::Connection& konekcija, const TDataModule1& firma,
                          const std::filesystem::path& izlaz);

// A number from the server ("1234.5") as the spreadsheet wants it ("1234,50").
std::string iznosSaZarezom(double iznos);

} // namespace velmora::books
