/*
 * Merges articles that share a catalogue number in one company. `parovi` pairs each surviving
 * article id with every duplicate id of its group. `preusmjeri` points the items of one item table
 * from each duplicate to its survivor. `spojiDupleKatBrojeve` runs these passes in a fixed order:
 * first the company's `artdok`, then the stock and cash register tables, collecting the passes
 * that fail. Only after all passes does it delete the duplicate article rows.
 */
#include "documents/dupli_artikli.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

namespace velmora::documents {

namespace {

struct Par {
    std::string ostaje; // the survivor, the smallest id of the catalogue number
    std::string duplikat;
};

// The inner query keeps only catalogue numbers that occur more than once, with their smallest id
// as survivor. The cross join then lists every other row of that number. Example: ids 4, 9 and 12
// under one number give the pairs (4,9) and (4,12). A number that occurs once gives no pair.
std::vector<Par> parovi(db::Connection& firme, const std::string& t) {
    db::ResultSet redovi = firme.query(
        "select t1.kat_br,t2.kat_br,t1.ostaje,t2.id from (select kat_br,min(id) as ostaje,count(kat_br) as "
        "brIstih from " +
        t + " group by kat_br having brIstih>1) t1" + " cross join (select id,kat_br from " + t + ") t2" +
        " where t1.kat_br=t2.kat_br and t1.ostaje<>t2.id");
    std::vector<Par> rezultat;
    for (std::size_t i = 0; i < redovi.size(); ++i)
        rezultat.push_back(
            {std::to_string(redovi.at(i, "ostaje").asInt()), std::to_string(redovi.at(i, "id").asInt())});
    return rezultat;
}

// Issues one update per pair, each moving every item of that duplicate to the survivor.
void preusmjeri(db::Connection& firme, const std::string& tabelaStavki, const std::vector<Par>& p) {
    for (const Par& par : p)
        firme.execute("update " + tabelaStavki + " set artikalid=" + par.ostaje +
                      " where artikalid=" + par.duplikat);
}

} // namespace

std::vector<PreskocenaTabela> spojiDupleKatBrojeve(db::Connection& firme, const std::string& tabelaArtikala,
                                                   const BazeArtikala& baze) {
    const std::string& t = db::checkedQualifiedIdentifier(tabelaArtikala);
    const std::string artdok = db::checkedIdentifier(baze.prodaja) + ".artdok";
    const std::vector<Par> p = parovi(firme, t);
    preusmjeri(firme, artdok, p);

    // The stock and cash register databases belong to other applications and may be
    // missing for this company; their items are then left as they are.
    std::vector<PreskocenaTabela> preskocene;
    // A failing pass is recorded with its database and table name and the server's error text, and
    // the loop goes on to the next one.
    for (const auto& [baza, tabela] :
         {std::pair{baze.materijal, "artkalk"}, std::pair{baze.kasa, "artrac"}}) {
        const std::string ime = baza + "." + tabela;
        try {
            preusmjeri(firme, db::checkedIdentifier(baza) + "." + tabela, p);
        } catch (const db::DbError& greska) {
            preskocene.push_back({ime, greska.what()});
        }
    }
    // The deletion comes after every redirect, so that the items that could be reached already
    // point at the survivor when a duplicate's row disappears.
    for (const Par& par : p)
        firme.execute("delete from " + t + " where id=" + par.duplikat);
    return preskocene;
}

} // namespace velmora::documents
