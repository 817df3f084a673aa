/*
 * Sets up the incoming-invoice-kind catalogue with one extra command, "dodaj novi konto". It picks
 * an account from the chart of accounts and writes it into `kontoid`, starting an entry when none
 * is open.
 */
#include "documents/az_vuf.h"

#include "documents/az_konto.h"

namespace velmora::documents {

TFormAzVUF::TFormAzVUF(db::DataSet& vrste, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(vrste, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("opis");
}

std::vector<catalogue::KomandaProzora> TFormAzVUF::komande() {
    return {{"dodaj novi konto", "", false, [this] { dodajNoviKonto(); }}};
}

std::vector<std::string> TFormAzVUF::napomene() const {
    return {"kontoid staviti BK_MP ili BK_VP za robu bez pravljenja kalkulacije u Tarsin-u"};
}

void TFormAzVUF::dodajNoviKonto() {
    const std::optional<std::string> konto = otvoriKatalog(TFormAzKonto::kljucKataloga);
    // A pick that returns no account leaves the row and the data set's state untouched.
    if (!konto) return;
    // In insert or edit the account goes straight into that row. In browse, an empty table gets a
    // new row, and otherwise the current row is put into correction first.
    if (podaci().state() == db::DataSetState::Browse) {
        if (podaci().isEmpty())
            dodaj();
        else
            ispravi();
    }
    podaci().setField("kontoid", *konto);
}

} // namespace velmora::documents
