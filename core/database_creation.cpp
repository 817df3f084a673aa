/*
 * Builds databases from the table catalogue. kreirajTabele creates the database and the tables of
 * one kind on a single connection, skipping any statement that fails. kreirajBazuPodataka creates
 * the working database with its three document tables, then the company's prodaja database with
 * its tables, logging each statement and stopping at the first error.
 */
#include "core/database_creation.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/table_catalogue.h"

namespace velmora {

void kreirajTabele(db::Connection& globalna, const std::string& vrsta, const std::string& baza) {
    globalna.execute("create database if not exists " + db::checkedIdentifier(baza) + " character set=utf8;");
    globalna.useDatabase(baza);
    // Only the first two letters are compared on both sides, so a kind such as "prx" matches every
    // table whose kind starts with "pr".
    const std::string kind = vrsta.substr(0, 2);
    for (const TabelaAplikacije& table : tabeleAplikacije(aplikacijaZaVrstuBaze(kind))) {
        if (table.vrsta.substr(0, 2) != kind) continue;
        try {
            globalna.execute(ddlTabele(table.tabela));
        } catch (const db::DbError&) {
            // The archive databases take whatever can be created; the restore reports the rest.
        }
    }
}

void kreirajBazuPodataka(db::Connection& radna, db::Connection& firme, const std::string& radnaBaza,
                         const std::string& bazaProdaje, const std::function<void(const std::string&)>& log) {
    // Each statement is logged before it runs, so when one throws, the last logged line is the
    // statement that failed.
    auto run = [&](db::Connection& connection, const std::string& statement) {
        log(statement);
        connection.execute(statement);
    };
    run(radna, "create database if not exists " + db::checkedIdentifier(radnaBaza) + ";");
    radna.useDatabase(radnaBaza);
    for (const char* table : {"dokument", "artdok", "usldok"})
        run(radna, ddlTabele(table));

    run(firme, "create database if not exists " + db::checkedIdentifier(bazaProdaje) + ";");
    firme.useDatabase(bazaProdaje);
    for (const TabelaAplikacije& table : tabeleAplikacije("Velmora"))
        if (table.vrsta == "pr") run(firme, ddlTabele(table.tabela));
    log(std::string(42, '-'));
    log("KREIRANJE BAZE PODATAKA USPJEŠNO ZAVRŠENO!");
}

} // namespace velmora
