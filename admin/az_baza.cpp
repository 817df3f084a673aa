/*
 * Edits one company's rows of the shared `baza` table through the generic catalogue window. The
 * constructor puts the company id and name in the title and opens the kinds in `vbaze`. FormShow
 * refreshes the kinds, then narrows the rows to this company's `fid`; dodaj stamps that `fid` on
 * each new row, and zatvori lifts the filter. opisiPolja turns the kinds into the choices of
 * `vbid`, and kreirajBazuITabele has the data module create the listed databases.
 */
#include "admin/az_baza.h"

#include "core/dm_firma.h"
#include "core/prompt.h"

namespace velmora::admin {

TFormAzBaza::TFormAzBaza(TDM_firma& dm, int firmaId, const std::string& nazivFirme, Prompt& prompt)
    : catalogue::TFormAzTab(dm.tabela("baza"), dm.konekcija(), prompt,
                            std::string(naslovProzora) + " (" + std::to_string(firmaId) + "): " + nazivFirme),
      dm_(dm), firmaId_(firmaId) {
    postaviPrvoPolje("naziv");
    // The kinds are read first: the edit panel offers them as the choices of `vbid`.
    try {
        if (!dm_.tabela("vbaze").isOpen()) dm_.tabela("vbaze").open();
    } catch (const std::exception&) {
        // Without them `vbid` is typed as a number; showing the window reports the error.
    }
}

void TFormAzBaza::FormShow() {
    db::DataSet& vrste = dm_.tabela("vbaze");
    if (vrste.isOpen())
        vrste.refresh();
    else
        vrste.open();
    catalogue::TFormAzTab::FormShow();
    // Set after the base FormShow has run; zatvori clears it again because the `baza` data set is
    // reached through the data module and is not owned by this window.
    podaci().setFilter("fid=" + std::to_string(firmaId_));
}

void TFormAzBaza::zatvori() {
    catalogue::TFormAzTab::zatvori();
    podaci().setFilter("");
}

void TFormAzBaza::dodaj() {
    catalogue::TFormAzTab::dodaj();
    // Set right after the base starts the row, so the new row belongs to this company and stays
    // inside the `fid` filter.
    podaci().setField("fid", db::Value::of(static_cast<std::int64_t>(firmaId_)));
}

std::vector<catalogue::OpisPolja> TFormAzBaza::opisiPolja() const {
    catalogue::OpisPolja vrsta{"vbid", "vbNaziv (vrsta baze)", {}};
    const db::DataSet& vrste = dm_.tabela("vbaze");
    db::DataSet kopija = vrste; // read without moving the shared data set's current row
    if (kopija.isOpen())
        for (kopija.first(); !kopija.eof(); kopija.next())
            vrsta.izbori.emplace_back(kopija.field("naziv").asString(), kopija.field("id").asString());
    return {{"id", "id", {}},
            {"fid", "fid", {}},
            {"naziv", "naziv", {}},
            vrsta,
            {"godina", "godina", {}},
            {"status", "status", {{"tekuca", "tekuca"}, {"stara", "stara"}, {"arhiva", "arhiva"}}},
            {"host", "host", {}}};
}

void TFormAzBaza::kreirajBazuITabele() {
    if (!kreiranjeOmoguceno()) return;
    try {
        dm_.kreirajBazeITabele(prompt());
    } catch (const std::exception& greska) {
        prompt().message(std::string("Kreiranje baza i tabela nije završeno: ") + greska.what());
    }
    // Runs after success and after a failure alike, so the list shows the rows as they stand after
    // the attempt.
    podaci().refresh();
}

} // namespace velmora::admin
