/*
 * The excise stamp order register's window: the stamp types are read from the tipakmar table into
 * a list of description and id pairs that the type field offers. The list is read at construction
 * and again each time the window is shown. Adding a row carries the date and order number of the
 * register's last row into the new row.
 */
#include "books/az_akcizne_markice.h"

#include "core/db/connection.h"

namespace velmora::books {

TFormAzAkMar::TFormAzAkMar(db::DataSet& akmar, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(akmar, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("datnar");
    // The types must be loaded before the first opisiPolja call, because that call copies tipovi_
    // into the type field's list.
    procitajTipove();
}

void TFormAzAkMar::procitajTipove() {
    // Clearing first keeps a reload from listing any type twice.
    tipovi_.clear();
    const db::ResultSet tipovi = konekcija().query("select id, opis from tipakmar order by opis");
    for (const auto& red : tipovi.rows())
        tipovi_.emplace_back(red[1].asString(), red[0].asString());
}

void TFormAzAkMar::FormShow() {
    // Reloading on show makes types added elsewhere since the last show appear in the list.
    procitajTipove();
    catalogue::TFormAzTab::FormShow();
}

void TFormAzAkMar::dodaj() {
    if (!kontrole().dodaj) return;
    // The register's last row in its order (by date), read before the new row is started.
    db::Value datum, broj;
    // On an empty register both values stay default-constructed, so the new row starts with empty
    // date and number.
    if (!podaci().isEmpty()) {
        podaci().last();
        datum = podaci().field("datnar");
        broj = podaci().field("brojnar");
    }
    // The base starts the new row, so the copied values can only be set after it.
    catalogue::TFormAzTab::dodaj();
    podaci().setField("datnar", datum);
    podaci().setField("brojnar", broj);
}

std::vector<catalogue::OpisPolja> TFormAzAkMar::opisiPolja() const {
    return {{"id", "šifra", {}, false, true},    {"datnar", "datum narudžbe", {}},
            {"brojnar", "broj narudžbe", {}},    {"tipakmarid", "tip markice", tipovi_},
            {"narkol", "naručena količina", {}}, {"ulaz", "primljena količina", {}},
            {"izlaz", "izdana količina", {}}};
}

} // namespace velmora::books
