// The stock line of an article: wholesale and retail stock from the stock database, less
// what stored and open documents and the cash register have sold since.

#include "core/bosnian_number.h"
#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/db/sql_text.h"
#include "core/parameter_store.h"
#include "core/registar_postavki.h"
#include "documents/stock_links.h"

#include <charconv>
#include <stdexcept>

namespace velmora::documents {

namespace {

// Stock on one account list: quantities received onto a listed account, minus those issued from
// one, minus receipts with vezan_kid set, so such a receipt nets to zero. A list that contains the
// empty code lets any non-empty account match in the three sums. #p7# keeps only rows that touch
// the listed accounts, and #aid# selects the article.
const char* const upitStanjaNaKontima =
    R"sql(SELECT uku-uki as stanje FROM (SELECT sum(ulaz) as uku,              sum(izlaz)+sum(izlaz2) as uki)sql"
    R"sql(       FROM (SELECT if(ukonto!="" and (ukonto in #p9# or "" in #p9#),kolicina,0) as ulaz,)sql"
    R"sql(                    if(ikonto!="" and (ikonto in #p9# or "" in #p9#),kolicina,0) as izlaz,)sql"
    R"sql(                    if(ukonto!="" and (ukonto in #p9# or "" in #p9#) and vezan_kid is not null,)sql"
    R"sql(kolicina,0) as izlaz2              FROM #db_mat#.artkalk s                   LEFT JOIN )sql"
    R"sql(#db_mat#.kalkulacija d ON d.id=s.kalkid                WHERE #aid# #p7#            ) as z      ) as s1)sql";

// Sums the quantity on the company's outgoing documents whose id no calculation holds in kif.
// These are issues the stock database does not yet include.
const char* const upitIzlazaVanSkladista =
    R"sql(select sum(kolicina) as ukol from #db_pr#.artdok s      left join #db_pr#.dokument d on )sql"
    R"sql(s.dokumentid=d.id      left join #db_pr#.vrstadok v on d.vdokid=v.id where v.ui="izlaz" and )sql"
    R"sql(      d.id not in (select distinct kif from #db_mat#.kalkulacija                                 )sql"
    R"sql(        where kif is not null)       and #aid#)sql";

// The value of the only row's only column; an empty sum, no row or more rows count as 0.
double jedinaVrijednost(db::Connection& konekcija, const std::string& upit) {
    db::ResultSet rezultat = konekcija.query(upit);
    if (rezultat.size() != 1 || rezultat.columns().empty()) return 0;
    return rezultat.rows()[0][0].asDouble();
}

// A setting given as "xxx" is read from the parameter store; a missing row takes the
// registry's default.
std::string postavka(const UpitStanja& upit, const std::string& data, const std::string& id) {
    // Any other value, including an empty one, is returned as given; stanjeArtikla validates it
    // afterwards.
    if (data != "xxx") return data;
    if (!upit.parametri)
        throw std::logic_error("stanjeArtikla: postavka " + id + " se čita bez pristupa postavkama");
    return upit.parametri->sgetParam(id, pocetnaVrijednost(id));
}

// The last cash receipt already taken into stock: positions 8 to 16 of the newest cash
// turnover calculation's brojd.
std::int64_t zadnjiPrenesenRacun(db::Connection& firme, const std::string& d,
                                 const std::string& vrstaPrometa) {
    db::ResultSet promet =
        firme.query("select brojd from " + d + ".kalkulacija where vrstakalkid=" + firme.quote(vrstaPrometa) +
                    " and brojd like \"AOD%\" order by brojd desc limit 0,1");
    // With no such calculation, zadnjiRacun is 0 and every receipt id counts.
    if (promet.empty()) return 0;
    const std::string& brojd = promet.at(0, "brojd").asString();
    if (brojd.size() < 8) return 0;
    // substr clamps at the end, so a 10-character brojd leaves only three characters here. For
    // example, "  42" skips two spaces and parses as 42.
    std::string broj = brojd.substr(7, 9);
    auto prvi = broj.find_first_not_of(' ');
    if (prvi == std::string::npos) return 0;
    std::int64_t racun = 0;
    // from_chars stops at the first non-digit. It leaves racun at 0 when the text does not start
    // with a digit, so then every receipt counts.
    std::from_chars(broj.data() + prvi, broj.data() + broj.size(), racun);
    return racun;
}

} // namespace

StanjeArtikla stanjeArtikla(const VezeSaSkladistem& veze, db::Connection& radna, db::Connection* kasa,
                            const std::string& hostProdaje, const UpitStanja& upit) {
    const std::string kontaMP = postavka(upit, upit.kontaMP, "kontaMP");
    const std::string kontaVP = postavka(upit, upit.kontaVP, "kontaVP");
    const std::string vrstaPrometa = postavka(upit, upit.vrstakalkPrometKase, "vrstakalkPrometKase");
    // The account lists are pasted into the statements verbatim, so a malformed setting throws
    // DbError here, before any query runs.
    db::checkedCodeList("kontaMP", kontaMP);
    db::checkedCodeList("kontaVP", kontaVP);
    const std::string& d = db::checkedIdentifier(veze.bazaMaterijala);
    const std::string& p = db::checkedIdentifier(veze.bazaProdaje);
    const std::string artikal = std::to_string(upit.artikalId);
    const std::string aid = "artikalid=" + artikal;
    // The cash register counts only when it is asked for and a connection exists; otherwise k
    // stays 0 and no receipt number is read.
    const bool saKasom = upit.ukljuciKasu && kasa != nullptr;

    std::int64_t zadnjiRacun = saKasom ? zadnjiPrenesenRacun(veze.firme, d, vrstaPrometa) : 0;

    // Fills the placeholders for one account list and sums it on the company connection. The stock
    // database prefix is inserted last.
    auto naKontima = [&](const std::string& konta) {
        std::string upitKonta = db::replaceAll(
            upitStanjaNaKontima, "#p7#", "and (ukonto in (" + konta + ") or ikonto in (" + konta + "))");
        upitKonta = db::replaceAll(db::replaceAll(upitKonta, "#p9#", "(" + konta + ")"), "#aid#", aid);
        return jedinaVrijednost(veze.firme, db::replaceAll(upitKonta, "#db_mat#", d));
    };
    double m = naKontima(kontaMP);
    double w = naKontima(kontaVP);

    double h = jedinaVrijednost(
        veze.firme,
        db::replaceAll(db::replaceAll(db::replaceAll(upitIzlazaVanSkladista, "#db_pr#", p), "#db_mat#", d),
                       "#aid#", aid));

    // The other outgoing items of the open document for this article, read through the working
    // connection. The item being corrected is left out by its id. This is read only when
    // hostProdaje is "localhost".
    double q = 0;
    if (hostProdaje == "localhost")
        q = jedinaVrijednost(
            radna, "select sum(kolicina) as ukol from artdok s left join dokument d on "
                   "s.dokumentid=d.id left join " +
                       p + ".vrstadok v on d.vdokid=v.id" +
                       " where v.ui=\"izlaz\" and s.dokumentid=" + std::to_string(upit.dokumentId) +
                       " and s.artikalid=" + artikal + " and s.id<>" + std::to_string(upit.stavkaId));

    // Counts cash register sales in receipts with ids above the last one taken into stock, dated
    // in the business year or later.
    double k = 0;
    if (saKasom)
        k = jedinaVrijednost(*kasa, "select sum(s.kolicina) as ukol from artrac s left join racun d on "
                                    "s.racunid=d.id where s.racunid>" +
                                        std::to_string(zadnjiRacun) + " and year(d.datum)>=" +
                                        std::to_string(upit.poslovnaGodina) + " and s.artikalid=" + artikal);

    StanjeArtikla stanje;
    // Wholesale is the VP accounts less the open document and the untransferred issues; retail is
    // the MP accounts less the untransferred cash sales. For example, w 7, q 0 and h 1 give VP 6,
    // and m 5 with k 2 gives MP 3, so the line reads "6,00", "3,00" and UKUPNO "9,00".
    stanje.veleprodajno = w - q - h;
    double maloprodajno = m - k;
    stanje.tekst = "stanje -> VP: " + napisiBroj(stanje.veleprodajno, 2) +
                   " ... MP: " + napisiBroj(maloprodajno, 2) +
                   " ... UKUPNO: " + napisiBroj(maloprodajno + stanje.veleprodajno, 2);
    return stanje;
}

} // namespace velmora::documents
