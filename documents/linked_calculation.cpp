// The outgoing stock calculation that the stock application links to a document (its
// `kif` column): rebuilt from the document's items when the document is stored, deleted
// with the document.

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/db/sql_text.h"
#include "core/prompt.h"
#include "documents/sinh_tabela.h"
#include "documents/stock_links.h"

#include <ctime>
#include <utility>

namespace velmora::documents {

namespace {

// The kinds whose rows give the purchase price of the rebuilt rows, whatever the setting.
const std::string vrsteNabavki = R"(("00","10","101"))";

// The id of the only calculation linked to the document; nothing when none or several are.
std::optional<std::int64_t> vezanaKalkulacija(db::Connection& firme, const std::string& d, int dokumentId,
                                              const std::string& kolone) {
    // `kolone` lets a caller fetch extra columns, but only `id` is read from the answer.
    db::ResultSet vezane = firme.query("select " + kolone + " from " + d +
                                       ".kalkulacija where kif=" + std::to_string(dokumentId));
    // No link and several links are treated alike: the caller then leaves every calculation
    // untouched.
    if (vezane.size() != 1) return std::nullopt;
    return vezane.at(0, "id").asInt();
}

// The rebuilt rows take one item of the document's `artdok` each, for every item with a nonzero
// quantity. That filter also keeps the per-unit divisions from dividing by zero. Example: quantity
// 2, `iznos` 23.40 and `porez` 3.40 give `cijena` 11.70, `porez` 1.70 and `rpcbp` 10.00. `nc`
// comes from the last purchase of the article among the kinds in `vrsteNabavki`. The join is a
// left join, so an article without such a purchase keeps its row with a null `nc` and a null
// `marza`.
std::string upitStavkiKalkulacije(const std::string& d, const std::string& p, std::int64_t k,
                                  int dokumentId) {
    return "select null as id, 0 as rbr, 0 as popkol, 0 as knjkol, t999.*, cijenabp-nc as marza from "
           "(select " +
           std::to_string(k) + " as kalkid," + " f.artikalid," + " f.kolicina," +
           " f.iznos/f.kolicina as cijena," + " f.porez/f.kolicina as porez," + " f.cijena as cijenabp," +
           " f.popust/f.kolicina as irabat," + " f.iznos/f.kolicina-f.porez/f.kolicina as rpcbp," +
           " kak.nc" + " from " + p + "." + "artdok f " + " left join (select artikalid, nc  from (" +
           upitZadnjeNabavke(d, vrsteNabavki, static_cast<int>(k)) +
           ") t9) kak on kak.artikalid=f.artikalid" +
           " where kolicina<>0 and dokumentid=" + std::to_string(dokumentId) + ") t999";
}

// Each total is the quantity times the per-unit value, summed over the calculation's rows. Some
// columns are summed under two aliases, because the update reads them by the later names.
std::string upitSumaKalkulacije(const std::string& d, std::int64_t k) {
    return "select sum(kolicina*fcmr) as e21,sum(kolicina*tprevoz) as e22,sum(kolicina*tcarina) as e23,"
           "sum(kolicina*tbanka) as e24,sum(kolicina*tsped) as e25,sum(kolicina*tporez) as e26,"
           "sum(kolicina*tostali) as e27,sum(kolicina*nc) as e28,sum(kolicina*cijenabp) as e29,"
           "sum(kolicina*porez) as e30,sum(kolicina*cijena) as e31,sum(kolicina*irabat) as e39,"
           "sum(kolicina*tostali) as e40,sum(kolicina*tporez) as e41,sum(kolicina*tsped) as e42,"
           "sum(kolicina*tbanka) as e43,sum(kolicina*tcarina) as e44,sum(kolicina*tprevoz) as e45,"
           "sum(kolicina*fcmr) as e46,sum(kolicina*urabat) as e47,sum(kolicina*fc) as e48,"
           "sum(kolicina*rpcbp) as e50,sum(kolicina*cijena) as e51 from " +
           d + ".artkalk where kalkid=" + std::to_string(k);
}

// A sum for the update; a calculation without rows has empty sums and keeps them empty.
std::string iznos(const db::Value& suma) {
    // Example: 123.456789 is written with four decimals. A null sum stays the literal null, so the
    // column is emptied rather than set to zero.
    return suma.isNull() ? "null" : db::numberLiteral(suma.asDouble(), 4);
}

// Builds one update that copies the totals into the calculation header. The difference `ruv` is
// derived from two of them: `pv` 100 and `nv` 80 give `ruv` 20.0000. If either total is null,
// `ruv` is null too.
std::string upitAzurirajKalkulaciju(const std::string& d, std::int64_t k, const db::ResultSet& sume) {
    static const std::pair<const char*, const char*> dodjele[] = {
        {"nv=", "e28"},       {"updv=", "e30"},     {"pv=", "e29"},     {"irabatv=", "e39"},
        {"tostaliv=", "e40"}, {"tporezv=", "e41"},  {"tspedv=", "e42"}, {"tbankav=", "e43"},
        {"tcarinav=", "e44"}, {"tprevozv=", "e45"}, {"fvmr=", "e46"},   {"urabatv=", "e47"},
        {"fv=", "e48"},       {"rpvbp=", "e50"},    {"mpv=", "e51"}};
    std::string upit = "update " + d + "." + "kalkulacija" + " set ";
    // Every assignment from the table ends with a comma. `ruv` is appended last without one, which
    // keeps the list well formed.
    for (const auto& [kolona, suma] : dodjele)
        upit += kolona + iznos(sume.at(0, suma)) + ",";
    const db::Value& pv = sume.at(0, "e29");
    const db::Value& nv = sume.at(0, "e28");
    upit += "ruv=" + (pv.isNull() || nv.isNull() ? std::string("null")
                                                 : db::numberLiteral(pv.asDouble() - nv.asDouble(), 4));
    return upit + " where id=" + std::to_string(k);
}

// Today as "ddmmyy", the mark of the last refresh in the calculation's description.
std::string danas() {
    // `localtime_r` fills the caller's own `tm`. Six digits and the terminator fit in the 8-byte
    // buffer.
    std::time_t sada = std::time(nullptr);
    std::tm datum{};
    localtime_r(&sada, &datum);
    char tekst[8];
    std::strftime(tekst, sizeof tekst, "%d%m%y", &datum);
    return tekst;
}

} // namespace

// The steps run in this order: find the one linked calculation, delete its rows, insert the rows
// rebuilt from the document, sum them into the header, and stamp the description. It answers true
// when there is nothing to link. It answers false only when inserting the rows fails, after
// showing the message and the query. By then the old rows are already deleted and the header is
// not updated.
bool osvjeziVezeUTarsinu(const VezeSaSkladistem& veze, int dokumentId, Prompt& prompt) {
    // Without a stock database nothing can be linked.
    if (veze.bazaMaterijala.empty()) return true;
    const std::string& d = db::checkedIdentifier(veze.bazaMaterijala);
    const std::string& p = db::checkedIdentifier(veze.bazaProdaje);
    std::optional<std::int64_t> k = vezanaKalkulacija(veze.firme, d, dokumentId, "id,ikonto");
    if (!k) return true;
    const std::string kalkulacija = std::to_string(*k);

    // Deleting first makes the insert replace the calculation's rows instead of adding to them.
    veze.firme.execute("delete from " + d + ".artkalk where kalkid=" + kalkulacija);
    TMySinhTabela sinh(veze.firme, veze.firme);
    sinh.postavi(d + ".artkalk", upitStavkiKalkulacije(d, p, *k, dokumentId));
    try {
        sinh.izvrsiIPrenesi();
    } catch (const db::DbError&) {
        prompt.message("Greška pri pokušaju izvršavanja upita!");
        sinh.prikaziUpit(prompt);
        return false;
    }

    // The sums are read after the insert, so they cover exactly the rebuilt rows.
    db::ResultSet sume = veze.firme.query(upitSumaKalkulacije(d, *k));
    sinh.postavi(d + ".kalkulacija", upitAzurirajKalkulaciju(d, *k, sume));
    sinh.izvrsi();
    // The description is overwritten with a fixed mark that ends in today's "ddmmyy".
    veze.firme.execute("update " + d + ".kalkulacija set " + " opisd=" + "\"AOD:fakt.->izl.kalk." + danas() +
                       "UPD\"" + " where id=" + kalkulacija);
    return true;
}

// Does nothing without a stock database, or unless exactly one calculation is linked. Otherwise it
// deletes that calculation's rows first, then the calculation itself.
void brisiVezeUTarsinu(const VezeSaSkladistem& veze, int dokumentId) {
    if (veze.bazaMaterijala.empty()) return;
    const std::string& d = db::checkedIdentifier(veze.bazaMaterijala);
    std::optional<std::int64_t> k = vezanaKalkulacija(veze.firme, d, dokumentId, "id");
    if (!k) return;
    veze.firme.execute("delete from " + d + ".artkalk where kalkid=" + std::to_string(*k));
    veze.firme.execute("delete from " + d + ".kalkulacija where id=" + std::to_string(*k));
}

} // namespace velmora::documents
