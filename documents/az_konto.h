#pragma once
// "AŽURIRANJE KONTA": the chart of accounts, kept in the finansije database of the
// company's ledger application. Without that database on the server the window cannot
// open, and says why.

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzKonto : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE KONTA";
    // The catalogue has no administration button; other windows open it by this name.
    static constexpr const char* kljucKataloga = "KONTO";

    TFormAzKonto(db::DataSet& konta, db::Connection& konekcija, Prompt& prompt);

    // Whether the account table ("finansije_1_2026.konto") is on the server; when it is
    // not, the reason has been shown.
    static bool dostupan(db::Connection& konekcija, const std::string& tabela, Prompt& prompt);

    // The account code is typed for a new or copied row; a correction starts at the name.
    std::string poljeZaFokus() const override;
    std::string naslovStampe() const override { return "KONTNI PLAN"; }

  protected:
    bool provjeri() override;
};

} // namespace velmora::documents
