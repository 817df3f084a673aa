#pragma once
// The catalogue window of report definitions over `izvjestaj`: the rows of the reports, a
// report copied into every other company, and table files that carry the items (`defiz`)
// along with the reports.

#include "catalogue/az_tab.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::reports {

class TFormAzIzvjestaj : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE DEFINICIJA IZVJEŠTAJA";

    // `vlastitaBaza` is the company database the reports are read from.
    TFormAzIzvjestaj(db::DataSet& izvjestaji, db::Connection& konekcija, Prompt& prompt,
                     std::string vlastitaBaza);

    std::vector<catalogue::KomandaProzora> komande() override;

    // "kopiraj izvještaj u sve ostale firme" for the current report; every step goes to
    // the log. False when nothing was copied.
    bool kopirajUSveFirme();
    void postaviDnevnik(std::function<void(const std::string&)> dnevnik) { dnevnik_ = std::move(dnevnik); }

    // "C:\TEVOS\TABELE\defiz.sql", saved and loaded before the reports' own file.
    std::filesystem::path fajlStavki() const;
    void snimiTabelu() override;
    void ucitajTabelu() override;

  private:
    std::string vlastitaBaza_;
    std::function<void(const std::string&)> dnevnik_;
};

} // namespace velmora::reports
