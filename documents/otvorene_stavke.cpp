/*
 * Builds the customers' open-items view. The constructor loads the partners by name, the public
 * settings shape one SQL statement, and generisiPregled runs it and copies each row into an
 * OtvorenaStavka. The statement sums debit and credit per partner from the financial database's
 * konnal postings, limited by the account filter and optionally to postings past the payment term.
 * It then attaches the partner's document total and latest invoice-kind document, and can filter
 * on how that invoice compares with the balance.
 */
#include "documents/otvorene_stavke.h"

#include "catalogue/pretraga.h"
#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/format_broja.h"
#include "core/prompt.h"

#include <cstdio>

namespace velmora::documents {

namespace {

// Empty pieces are dropped, and the appended separator flushes the last piece, so "21;;22" gives
// {"21","22"} and "" gives nothing.
std::vector<std::string> rastavi(const std::string& tekst, char znak) {
    std::vector<std::string> dijelovi;
    std::string dio;
    for (char c : tekst + znak) {
        if (c != znak) {
            dio += c;
            continue;
        }
        if (!dio.empty()) dijelovi.push_back(dio);
        dio.clear();
    }
    return dijelovi;
}

// Only spaces are stripped; a text of spaces alone becomes empty.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

OtvoreneStavke::OtvoreneStavke(TDataModule1& firma, Prompt& prompt, std::string danas, int fakturaId)
    : datum(std::move(danas)), firma_(firma), prompt_(prompt), fakturaId_(fakturaId),
      partnerTabela_(firma.izvorTabele("partner")) {
    const db::ResultSet r =
        firma_.konekcija().query("select id, naziv from " + partnerTabela_ + " order by naziv");
    for (const auto& red : r.rows())
        partneri_.emplace_back(static_cast<int>(red[0].asInt()), red[1].asString());
}

bool OtvoreneStavke::pretraziPartnere(const std::function<bool(catalogue::TFPretraga&)>& otvori) {
    std::string tekst;
    // The search starts from the chosen partner's name, or from an empty text when none is chosen
    // or its id is not in the list.
    for (const auto& [id, naziv] : partneri_)
        if (partner && id == *partner) tekst = naziv;
    catalogue::TFPretraga pretraga(firma_.konekcija(), catalogue::setPartner(partnerTabela_, tekst));
    pretraga.otvori();
    // An empty callback or a search not closed with OK leaves `partner` unchanged.
    if (!otvori || !otvori(pretraga)) return false;
    const std::string nadjeni = pretraga.id();
    // The found id is compared as text against the list loaded at construction, so an id missing
    // from it chooses nothing and answers false.
    for (const auto& [id, naziv] : partneri_)
        if (std::to_string(id) == nadjeni) {
            partner = id;
            return true;
        }
    return false;
}

// "2100:2199" gives the accounts whose first four characters lie between the two, "21"
// those that begin with 21; the pieces are joined with " or ". The typed texts reach the
// statement only as quoted literals and escaped patterns.
std::string OtvoreneStavke::uslovKonta() const {
    db::Connection& k = firma_.konekcija();
    std::string uslov;
    for (const std::string& sirovi : rastavi(konta, ';')) {
        const std::string dio = trim(sirovi);
        if (dio.empty()) continue;
        std::string jedan;
        if (const auto dvotacka = dio.find(':'); dvotacka != std::string::npos) {
            const std::string x = trim(dio.substr(0, dvotacka)), y = trim(dio.substr(dvotacka + 1));
            // The longer bound sets the prefix length, so "2100:2199" compares LEFT(kontoid,4) and
            // account 21055 matches through its prefix 2105.
            const std::size_t n = std::max(x.size(), y.size());
            jedan = "LEFT(k.kontoid," + std::to_string(n) + ") between " + k.quote(x) + " and " + k.quote(y);
        } else {
            jedan = "k.kontoid like " + k.likePrefix(dio);
        }
        uslov += (uslov.empty() ? "" : " or ") + jedan;
    }
    // With no usable piece no account restriction is added; otherwise the pieces joined with or
    // are bracketed so they bind under the leading and.
    return uslov.empty() ? std::string() : " and (" + uslov + ")";
}

std::optional<double> OtvoreneStavke::tolerancijaBroj() const {
    const std::string t = trim(tolerancija);
    // An empty tolerance counts as zero; any other text goes to procitajBroj, and generisiPregled
    // treats a missing result as not a number.
    if (t.empty()) return 0.0;
    return procitajBroj(t);
}

std::string OtvoreneStavke::upit(double tol) const {
    db::Connection& k = firma_.konekcija();
    const std::string F = firma_.dbFin;
    // With samoVanRoka a debit counts only when its posting date lies before `datum` minus the
    // partner's payment days (a null counts as 0); credits always count in full.
    const std::string D = samoVanRoka
                              ? "if(k.datum<subdate(" + k.quote(datum) + ",ifnull(p.rokpldana,0)),k.duguje,0)"
                              : std::string("k.duguje");
    std::string t1 = "select p.id as pid, p.naziv as pnaziv, sum(" + D +
                     ") as d, sum(k.potrazuje) as p from " + F + ".konnal k join " + partnerTabela_ +
                     " p on k.partnerid=p.id where " +
                     (partner ? "p.id=" + std::to_string(*partner) : std::string("true")) + uslovKonta() +
                     " group by p.id, p.naziv";
    // The tolerance narrows only the all-partners view: with 0,10 a balance of 0.10 is left out
    // and 0.11 kept. A chosen partner is not checked against it.
    if (!partner) t1 += " having round(d-p,2) > " + brojSTackom(tol, 2);
    static const char* uslovi[] = {" where round(ipf,2)=round(saldo,2)", " where ipf>round(saldo,2)",
                                   " where ipf<round(saldo,2)", ""};
    // Values 0 to 2 follow the order of izbori; 3 or any other value adds no condition. A partner
    // with no invoice has a null ipf, so it drops out under 0 to 2.
    const std::string R = prikaz >= 0 && prikaz < 3 ? uslovi[prikaz] : "";
    // The latest invoice is the partner's document of kind fakturaId_ with the newest date, with
    // the higher id breaking ties (rn=1). The left join keeps partners that have none.
    return "select * from (select t1.pid, t1.pnaziv, round(t1.d,2) as duguje, round(t1.p,2) as potrazuje, "
           "round(t1.d-t1.p,2) as saldo, (select ifnull(sum(uiznos),0) from dokument where partnerid=t1.pid) "
           "as ogf, "
           "m.bpf, m.ipf, date_format(m.dpf,'%d.%m.%Y') as dpf from (" +
           t1 +
           ") t1 left join (select partnerid, "
           "extbrojdok as bpf, uiznos as ipf, datum as dpf from (select partnerid, extbrojdok, uiznos, "
           "datum, "
           "row_number() over (partition by partnerid order by datum desc, id desc) as rn from dokument "
           "where vdokid=" +
           std::to_string(fakturaId_) + ") z where rn=1) m on m.partnerid=t1.pid) t2" + R +
           " order by pnaziv";
}

bool OtvoreneStavke::generisiPregled() {
    const auto tol = tolerancijaBroj();
    // A bad tolerance returns before the query runs, so redovi_ and tekuci keep the previous view.
    if (!tol) {
        prompt_.message("\"" + tolerancija + "\" nije broj: tolerancija duga mora biti iznos (npr. 0,10).");
        return false;
    }
    const db::ResultSet r = firma_.konekcija().query(upit(*tol));
    redovi_.clear();
    for (std::size_t i = 0; i < r.size(); ++i) {
        OtvorenaStavka s;
        s.pid = static_cast<int>(r.at(i, "pid").asInt());
        s.pnaziv = r.at(i, "pnaziv").asString();
        s.duguje = r.at(i, "duguje").asDouble();
        s.potrazuje = r.at(i, "potrazuje").asDouble();
        s.saldo = r.at(i, "saldo").asDouble();
        s.fakturisano = r.at(i, "ogf").asDouble();
        s.brojZadnjeFakture = r.at(i, "bpf").asString();
        // ipf is null for a partner without an invoice, which leaves iznosZadnjeFakture empty.
        if (!r.at(i, "ipf").isNull()) s.iznosZadnjeFakture = r.at(i, "ipf").asDouble();
        s.datumZadnjeFakture = r.at(i, "dpf").asString();
        redovi_.push_back(std::move(s));
    }
    // The first row becomes current, or -1 when the view is empty.
    tekuci = redovi_.empty() ? -1 : 0;
    return true;
}

std::string OtvoreneStavke::brojPartnera() const {
    char tekst[16];
    // Right-aligned in five places, e.g. 42 becomes "   42"; a wider count simply takes more room.
    std::snprintf(tekst, sizeof tekst, "%5d", static_cast<int>(redovi_.size()));
    return tekst;
}

const OtvorenaStavka* OtvoreneStavke::tekuciRed() const {
    // Null when tekuci is -1 or past the rows, which the public field allows a caller to set.
    return tekuci >= 0 && static_cast<std::size_t>(tekuci) < redovi_.size()
               ? &redovi_[static_cast<std::size_t>(tekuci)]
               : nullptr;
}

} // namespace velmora::documents
