/*
 * The account window adds to the generic catalogue only a required code and the focus rule. It
 * also has a static check, meant to run before opening, that looks up the ledger database and
 * table in information_schema and says which of the two is missing.
 */
#include "documents/az_konto.h"

#include "core/db/connection.h"
#include "core/prompt.h"

namespace velmora::documents {

TFormAzKonto::TFormAzKonto(db::DataSet& konta, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(konta, konekcija, prompt, naslovProzora) {}

bool TFormAzKonto::dostupan(db::Connection& konekcija, const std::string& tabela, Prompt& prompt) {
    // The name is split at its first dot: "fin.konto" gives database "fin" and table "konto",
    // while a bare "konto" uses the connection's current database.
    const auto tacka = tabela.find('.');
    const std::string baza =
        tacka == std::string::npos ? konekcija.currentDatabase() : tabela.substr(0, tacka);
    const std::string ime = tacka == std::string::npos ? tabela : tabela.substr(tacka + 1);
    // The schema is checked before the table, so the message names the database when it is the
    // database that is missing; both names are quoted by the connection.
    if (konekcija
            .query("select schema_name from information_schema.schemata where schema_name=" +
                   konekcija.quote(baza))
            .empty()) {
        prompt.message("Kontni plan nije dostupan:\n\rna serveru ne postoji baza podataka finansija \"" +
                       baza + "\"\n\r(aplikacija finansijskog knjigovodstva za ovu firmu nije instalirana).");
        return false;
    }
    if (konekcija
            .query("select table_name from information_schema.tables where table_schema=" +
                   konekcija.quote(baza) + " and table_name=" + konekcija.quote(ime))
            .empty()) {
        prompt.message("Kontni plan nije dostupan:\n\ru bazi podataka finansija \"" + baza +
                       "\" ne postoji tabela \"" + ime + "\".");
        return false;
    }
    return true;
}

std::string TFormAzKonto::poljeZaFokus() const {
    // While browsing the answer decides that the panel has a box for the code at all.
    return podaci().state() == db::DataSetState::Edit ? "naziv" : "id";
}

bool TFormAzKonto::provjeri() {
    // The code is the key: a row without one could not be found again.
    if (podaci().field("id").asString().empty()) {
        prompt().message("Ažuriranje nemoguće:\n\rNiste unijeli šifru konta!");
        return false;
    }
    return true;
}

} // namespace velmora::documents
