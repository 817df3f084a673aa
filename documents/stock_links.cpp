// Prices taken from the stock database: the last purchase price and the current price.

#include "documents/stock_links.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/db/sql_text.h"

namespace velmora::documents {

namespace {

// The kinds and the calculation rows that count as purchases, shared by the statement for
// one article and the one for all articles.
std::string izvorNabavki(const std::string& s) {
    return " left join " + s + "kalkulacija d on s.kalkid=d.id" + " left join " + s +
           "vrstakalk v on d.vrstakalkid=v.id";
}

std::string uslovNabavke(const std::string& vrsteKalkulacija, int bezKalkulacije) {
    std::string uslov = "v.id in " +
                        db::checkedCodeListInParentheses("ncZadnjeNabavkeIzKalk", vrsteKalkulacija) +
                        " and s.kolicina>0 and s.nc is not null and s.nc<>0";
    if (bezKalkulacije != 0) uslov += " and s.kalkid<>" + std::to_string(bezKalkulacije);
    return uslov;
}

// The newest row first; the LIMIT keeps the derived table's order, which the server would
// otherwise drop before the grouping picks its row.
std::string upitTekuceCijene(bool veleprodajna) {
    if (veleprodajna)
        return "SELECT xcijena,artikalid,datumk,kalkid,id FROM(SELECT cijenabp as "
               "xcijena,artikalid,datumk,kalkid,s.id "
               "FROM #db_mat#.artkalk s LEFT JOIN #db_mat#.kalkulacija d ON d.id=s.kalkid WHERE vrstakalkid "
               "IN "
               "(01,10,18) AND (vrstakalkid<>18 OR kolicina>0) AND artikalid=#aid# ORDER BY datumk "
               "DESC,kalkid "
               "DESC,s.id DESC LIMIT 1) w GROUP BY artikalid";
    return "SELECT xcijena,artikalid,datumk,kalkid,id FROM(SELECT cijena as "
           "xcijena,artikalid,datumk,kalkid,s.id "
           "FROM #db_mat#.artkalk s LEFT JOIN #db_mat#.kalkulacija d ON d.id=s.kalkid WHERE vrstakalkid IN "
           "(01,11,81,19) AND (vrstakalkid<>19 OR kolicina>0) AND artikalid=#aid# ORDER BY datumk "
           "DESC,kalkid "
           "DESC,s.id DESC LIMIT 1) w GROUP BY artikalid";
}

} // namespace

std::optional<double> zadnjaNabavnaCijena(const VezeSaSkladistem& veze, int artikalId,
                                          const std::string& vrsteKalkulacija, int bezKalkulacije) {
    std::string s = db::databasePrefix(veze.bazaMaterijala);
    db::ResultSet nabavka = veze.firme.query(
        "select s.nc, d.datumk from " + s + "artkalk s" + izvorNabavki(s) +
        " where s.artikalid=" + std::to_string(artikalId) + " and " +
        uslovNabavke(vrsteKalkulacija, bezKalkulacije) + " order by d.datumk desc,s.id desc" + " limit 0,1");
    if (nabavka.empty() || nabavka.at(0, "nc").asString().empty()) return std::nullopt;
    return nabavka.at(0, "nc").asDouble();
}

std::string upitZadnjeNabavke(const std::string& bazaMaterijala, const std::string& vrsteKalkulacija,
                              int bezKalkulacije) {
    // Rows are numbered per article, newest date first and the lowest price first within
    // a date; the first of each article is its last purchase.
    std::string s = db::databasePrefix(bazaMaterijala);
    return "select artikalid, nc, datumk from (select artikalid,nc,datumk,row_number() over (partition by "
           "artikalid order by datumk desc,nc asc) as rbr_nabavke from " +
           s + "artkalk s" + " force index(i3)" + izvorNabavki(s) + " where " +
           uslovNabavke(vrsteKalkulacija, bezKalkulacije) + ") st where rbr_nabavke<=1";
}

double tekucaCijenaIzKalk(const VezeSaSkladistem& veze, int artikalId, bool veleprodajna) {
    if (veze.bazaMaterijala.empty()) return 0;
    std::string upit = db::replaceAll(db::replaceAll(upitTekuceCijene(veleprodajna), "#db_mat#",
                                                     db::checkedIdentifier(veze.bazaMaterijala)),
                                      "#aid#", std::to_string(artikalId));
    try {
        db::ResultSet cijena = veze.firme.query(upit);
        if (cijena.size() != 1 || cijena.at(0, "xcijena").asString().empty()) return 0;
        return cijena.at(0, "xcijena").asDouble();
    } catch (const db::DbError&) {
        // Without a readable stock database the price rule falls back to the catalogue.
        return 0;
    }
}

} // namespace velmora::documents
