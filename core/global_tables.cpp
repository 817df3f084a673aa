#include "core/global_tables.h"

#include "core/db/connection.h"
#include "core/table_catalogue.h"

namespace velmora {

void kreirajGlobalneTabele(db::Connection& globalna) {
    globalna.execute("create database if not exists zalvo character set=utf8");
    globalna.useDatabase("zalvo");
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
