/*
 * Keeps a document's header totals as exact whole-unit sums of its items. doprinosStavke turns one
 * item row into units, and the ZbiroviStavki operators add or take those units away. saberiStavke
 * gets the same sums from the stored items, and ukupnoDokumenta turns sums into totals.
 * ukupnoUKolonama checks those totals and the revenue split against the header's columns, and
 * upisiUkupno writes them in one update.
 */
#include "documents/zbirovi_dokumenta.h"

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/db/sql_text.h"
#include "core/format_broja.h"
#include "core/iznos_u_koloni.h"
#include "core/money.h"
#include "core/prompt.h"
#include "documents/brojevi_stavke.h"

#include <cmath>

namespace velmora::documents {

namespace {

// A stored amount in whole units of its last decimal: the fields hold values already rounded
// to their columns, so nothing is lost.
long double jedinica(const db::Value& vrijednost, long double jedinicaPoBroju) {
    // Scaling and then rounding to the nearest whole unit drops floating noise: 12.35 times 100
    // may give 1234.999… or 1235.000…, and both round to 1235.
    return std::round(static_cast<long double>(brojPolja(vrijednost)) * jedinicaPoBroju);
}

// A SQL sum over no rows is NULL and counts as 0; rounding keeps every sum a whole number of
// units.
long double procitajZbir(const db::Value& vrijednost) {
    return vrijednost.isNull() ? 0 : std::round(static_cast<long double>(vrijednost.asDouble()));
}

// The header's totals and the revenue split, each with the caption the window shows it by.
struct TotalZaglavlja {
    const char* kolona;
    const char* natpis;
};
// The order of these seven entries must match the vrijednosti arrays in ukupnoUKolonama and
// upisiUkupno, which are read with the same index i.
constexpr TotalZaglavlja totali[] = {{"upopust", "UKUPNO POPUST"},   {"uporez", "PDV"},
                                     {"uiznos", "UKUPNO SA PDV"},    {"uniznos", "NABAVNA VRIJEDNOST"},
                                     {"ukBProba", "prihod od robe"}, {"ukBPusluge", "prihod od usluga"},
                                     {"ukBPostalo", "ostali prihod"}};

} // namespace

// Works member by member with no rounding, so an item's contribution added when it is written can
// be taken away exactly by -= when it is corrected or deleted.
ZbiroviStavki& ZbiroviStavki::operator+=(const ZbiroviStavki& s) {
    popust += s.popust;
    porez += s.porez;
    iznos += s.iznos;
    nabavna += s.nabavna;
    return *this;
}

ZbiroviStavki& ZbiroviStavki::operator-=(const ZbiroviStavki& s) {
    popust -= s.popust;
    porez -= s.porez;
    iznos -= s.iznos;
    nabavna -= s.nabavna;
    return *this;
}

ZbiroviStavki doprinosStavke(const db::DataSet& stavka, bool kakoJeProcitan) {
    auto polje = [&](const char* ime) {
        return kakoJeProcitan ? stavka.fieldAsRead(ime) : stavka.field(ime);
    };
    ZbiroviStavki s;
    s.popust = jedinica(polje("popust"), 100);
    s.porez = jedinica(polje("porez"), 100);
    s.iznos = jedinica(polje("iznos"), 100);
    // Only rows with a purchase price add to it, so a service row leaves it at 0. Example:
    // quantity 2.5 and price 1.2345 give 250 × 12345 = 3086250 millionths.
    if (stavka.hasField("ncijena"))
        s.nabavna = jedinica(polje("kolicina"), 100) * jedinica(polje("ncijena"), 10000);
    return s;
}

// The inner rows use the same units as doprinosStavke, with service rows adding 0 to the purchase
// value; union all keeps equal rows from both tables.
ZbiroviStavki saberiStavke(db::Connection& radna, const std::string& dokumentId) {
    const std::string uslov = " where dokumentid=" + radna.quote(dokumentId);
    const db::ResultSet zbir = radna.query(
        "select sum(p) as popust, sum(r) as porez, sum(i) as iznos, sum(n) as nabavna from ("
        "select round(popust*100) as p, round(porez*100) as r, round(iznos*100) as i, "
        "round(kolicina*100)*round(ncijena*10000) as n from artdok" +
        uslov + " union all select round(popust*100), round(porez*100), round(iznos*100), 0 from usldok" +
        uslov + ") s");
    ZbiroviStavki s;
    // An empty result leaves every sum at zero.
    if (zbir.empty()) return s;
    s.popust = procitajZbir(zbir.at(0, "popust"));
    s.porez = procitajZbir(zbir.at(0, "porez"));
    s.iznos = procitajZbir(zbir.at(0, "iznos"));
    s.nabavna = procitajZbir(zbir.at(0, "nabavna"));
    return s;
}

UkupnoDokumenta ukupnoDokumenta(const ZbiroviStavki& z) {
    // Whole numbers of units are exact as doubles, and one division gives the nearest double
    // to the decimal value.
    auto stotinke = [](long double n) { return static_cast<double>(n) / 100.0; };
    // The purchase value is divided by a million and only then rounded to two decimals: 3086250
    // millionths gives 3.08625, then 3.09.
    return {stotinke(z.popust), stotinke(z.porez), stotinke(z.iznos),
            zaokruzi(static_cast<double>(z.nabavna) / 1000000.0, 2)};
}

UkupnoDokumenta procitajUkupno(db::Connection& radna, const std::string& dokumentId) {
    const db::ResultSet red = radna.query("select upopust, uporez, uiznos, uniznos from dokument where id=" +
                                          radna.quote(dokumentId));
    // When no header row is found, all four totals are 0.
    if (red.empty()) return {};
    return {brojPolja(red.at(0, "upopust")), brojPolja(red.at(0, "uporez")), brojPolja(red.at(0, "uiznos")),
            brojPolja(red.at(0, "uniznos"))};
}

std::optional<UkupnoDokumenta> ukupnoUKolonama(const std::vector<db::Column>& kolone,
                                               const ZbiroviStavki& zbirovi, const std::string& osnov,
                                               Prompt& prompt) {
    const UkupnoDokumenta u = ukupnoDokumenta(zbirovi);
    // The split is computed from the totals rather than read, so its three revenue parts are
    // checked against their columns too.
    const Prihod p = automatskiPrihod(osnov, u.uiznos, u.uporez);
    const double vrijednosti[] = {u.upopust, u.uporez, u.uiznos, u.uniznos, p.roba, p.usluge, p.ostalo};
    for (std::size_t i = 0; i < std::size(totali); ++i) {
        // The first value its column cannot hold stops the check, and its caption goes into the
        // message; the caller then has nothing to write.
        if (auto poruka = iznosIzvanKolone(kolone, totali[i].kolona, totali[i].natpis, vrijednosti[i])) {
            prompt.message(*poruka);
            return std::nullopt;
        }
    }
    return u;
}

void upisiUkupno(db::Connection& radna, const std::string& dokumentId, const UkupnoDokumenta& u,
                 const std::string& osnov, Prompt& prompt) {
    Prihod p;
    // Here the split comes from rasporediPrihod, which is given the prompt so it can tell its
    // notice.
    rasporediPrihod(p, true, osnov, u.uiznos, u.uporez, prompt);
    const double vrijednosti[] = {u.upopust, u.uporez, u.uiznos, u.uniznos, p.roba, p.usluge, p.ostalo};
    std::string dodjele;
    // Builds "upopust=…,uporez=…,…" with each value rounded to two decimals; the comma is left off
    // before the first entry.
    for (std::size_t i = 0; i < std::size(totali); ++i)
        dodjele += std::string(i ? "," : "") + totali[i].kolona + "=" +
                   db::numberLiteral(zaokruzi(vrijednosti[i], 2), 2);
    radna.execute("update dokument set " + dodjele + " where id=" + radna.quote(dokumentId));
}

} // namespace velmora::documents
