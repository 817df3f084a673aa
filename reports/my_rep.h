#pragma once
// The report engine: one definition plus its keys turned into numbered pages on a surface.
// The detail query runs once per output and its rows are paged in memory, so the work grows
// with the length of the report, not with its square; the pages show exactly the rows the
// per-page reading would have shown.

#include "core/db/result_set.h"
#include "reports/definicija.h"
#include "reports/parametri_upita.h"
#include "reports/stranice.h"
#include "reports/vrijednost_stavke.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora
namespace velmora::db {
class Connection;
}
namespace velmora::pdf {
class TMyPDF;
}

namespace velmora::reports {

class Povrsina;

class TMyRep {
  public:
    TMyRep(db::Connection& conn, BazeIzvjestaja baze, Prompt& prompt);

    // Loads the definition (an unknown number gets an empty one) and forgets the keys and
    // everything of the previous run.
    void Reload(int id);
    // A name that is not a key's name or is reserved (see ime_kljuca.h) is refused with a
    // message: false.
    bool SetujKljuc(const std::string& ime, const std::string& vrijednost);
    const std::map<std::string, std::string>& kljucevi() const { return kljucevi_; }

    // Runs the detail query and keeps its rows; the page count, or -1 after a failing query
    // (the user has seen its message).
    int nadjiBrojStrana();
    int brojStrana() const { return brojStrana_; }

    // Draws page p (from 1). Sums carry from page to page when pages are drawn in order.
    // False after a failing header or footer query (the user has seen its message).
    bool CrtajStranu(Povrsina& povrsina, int strana);

    // Writes every page into the writer, after `pomakStrana` pages of earlier reports.
    bool printToMyPDF(pdf::TMyPDF& pisac, bool polozeno, int pomakStrana, int ugaoTeksta = 0);
    // The whole PDF of the loaded definition into `izlaz`; false with a message when there is
    // nothing to print or a query fails.
    bool napraviPdf(const std::filesystem::path& izlaz, bool polozeno = false, int ugaoTeksta = 0);
    // napraviPdf into `izlaz`, then the file opened in the desktop's viewer.
    bool doMyPdf(const std::filesystem::path& izlaz, bool polozeno = false, int ugaoTeksta = 0);

    const DefinicijaIzvjestaja& definicija() const { return def_; }
    // Statements sent to the server since the engine was made.
    std::size_t poslanihUpita() const { return poslanihUpita_; }

    // Reading each page with its own limited query keeps only one page of rows in memory, at
    // the price of one query per page; the benchmark compares the two. Group pages are always
    // read at once.
    bool citajPoStranama = false;

    // Replaces `upitd` when not empty; cleared by Reload.
    std::string detailQueryOverride;
    // PDF page numbers without the total; cleared by Reload.
    bool pageNoWithoutTotal = false;
    // Pages without the footer section (a recapitulation printed through a book's layout,
    // whose own total row would otherwise be summed into the book's totals); cleared by Reload.
    bool withoutFooter = false;

  private:
    std::optional<db::ResultSet> izvrsi(const std::string& upit, const std::string& poruka);
    // The query with its placeholders filled; nothing when one of them has no key (after the
    // message, once per key and run).
    std::optional<std::string> ubaci(const std::string& upit);
    RedoviStrane redoviStrane(int strana) const;
    void registrujZbirove(int strana, bool nastavak);
    void saberiRed(const db::ResultSet& podaci, std::size_t red);
    void crtajSekciju(Povrsina& p, char sekcija, const db::ResultSet* podaci, std::size_t red,
                      double ishodiste, bool plutajuce);
    void crtajTekst(Povrsina& p, const StavkaIzvjestaja& s, const db::ResultSet* podaci, std::size_t red,
                    double y);
    void crtajOblik(Povrsina& p, const StavkaIzvjestaja& s, double pomak);
    bool crtajSlike(Povrsina& p);

    db::Connection& conn_;
    BazeIzvjestaja baze_;
    Prompt& prompt_;
    DefinicijaIzvjestaja def_;
    std::map<std::string, std::string> kljucevi_;
    std::map<std::string, double> zbirovi_;
    std::set<std::string> kolonePoStrani_, koloneUkupno_;
    std::optional<db::ResultSet> redovi_; // every row, or none when pages read their own
    std::size_t brojRedova_ = 0;
    std::string upitDetalja_;
    std::optional<std::vector<RedoviStrane>> grupe_;
    int brojStrana_ = 0;
    std::optional<std::string> putDoLoga_; // read at the first page that draws the logo
    int pomakStrana_ = 0;                  // pages of earlier reports in the same PDF, for the page numbers
    Brojaci brojaci_;
    std::size_t poslanihUpita_ = 0;
    std::set<std::string> prijavljeniKljucevi_; // placeholders without a key, already reported
};

} // namespace velmora::reports
