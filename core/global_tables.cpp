#include "core/global_tables.h"

#include "core/db/connection.h"
#include "core/db/connection_settings.h"
#include "core/db/identifier.h"
#include "core/table_catalogue.h"

namespace velmora {

const std::string& globalDatabase() {
    static const std::string name = db::checkedIdentifier(db::ConnectionSettings::load().globalDatabase);
    return name;
}

std::string globalTable(std::string_view table) {
    return globalDatabase() + "." + std::string(table);
}

void kreirajGlobalneTabele(db::Connection& globalna) {
    globalna.execute("create database if not exists " + globalDatabase() + " character set=utf8");
    globalna.useDatabase(globalDatabase());
    for (const TabelaAplikacije& table : globalneTabele()) {
        try {
            globalna.execute(ddlTabele(table.tabela));
        } catch (const db::DbError&) {
            // As at every start: a table that cannot be created does not stop the others.
        }
    }
    // The program recognises the database kinds by these ids.
    globalna.execute("insert ignore into vbaze(id,naziv) values(1,\"prodaja\"),(2,\"finansije\"),"
                     "(3,\"materijal\"),(4,\"opl\")");
}

} // namespace velmora
