/*
 * Checks a month range and reads one book's rows for it, joined to the partner table, in a single
 * query built from the arguments.
 */
#include "books/redovi_kufa.h"

#include "core/db/connection.h"
#include "core/db/error.h"
#include "core/db/identifier.h"

namespace velmora::books {

db::ResultSet redoviKUFa(db::Connection& konekcija, KnjigaKUFa knjiga, int godina, int odMjeseca,
                         int doMjeseca, const std::string& tabelaPartnera) {
    if (odMjeseca < 1 || odMjeseca > 12 || doMjeseca < 1 || doMjeseca > 12)
        throw db::DbError(0, "Mjesec mora biti broj od 1 do 12.");
    if (doMjeseca < odMjeseca) throw db::DbError(0, "Krajnji mjesec je prije početnog.");
    // The domestic book reads table kuf; any other KnjigaKUFa value reads ukuf.
    const std::string tabela = knjiga == KnjigaKUFa::domaca ? "kuf" : "ukuf";
    // A left join keeps invoices whose partnerid matches no partner, with pnaziv, pidentbroj and
    // pporbroj null. The partner table name passes through db::checkedQualifiedIdentifier before
    // it is spliced in.
    return konekcija.query(
        "select k.*, p.naziv as pnaziv, p.identbroj as pidentbroj, p.porbroj as pporbroj from " + tabela +
        " k left join " + db::checkedQualifiedIdentifier(tabelaPartnera) +
        " p on p.id=k.partnerid where k.godina=" + std::to_string(godina) + " and k.mjesec between " +
        std::to_string(odMjeseca) + " and " + std::to_string(doMjeseca) + " order by k.mjesec, k.rbr");
}

} // namespace velmora::books
