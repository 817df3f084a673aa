#pragma once
// "AŽURIRANJE VRSTA ULAZNIH FAKTURA": the kinds of incoming invoices with the ledger account
// each is posted to; a new account can be added on the way ("dodaj novi konto").

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzVUF : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE VRSTA ULAZNIH FAKTURA";

    TFormAzVUF(db::DataSet& vrste, db::Connection& konekcija, Prompt& prompt);

    std::vector<catalogue::KomandaProzora> komande() override;
    std::vector<std::string> napomene() const override;

    // Opens the chart of accounts in pick mode; the account returned goes into `kontoid` of
    // the row being entered, or of the current row, which is then being corrected.
    void dodajNoviKonto();
};

} // namespace velmora::documents
