/*
 * Runs the search window's query and supplies the preset configurations its callers open it with.
 * Each change of text, manner or key column stores the new setting and calls osvjezi. osvjezi
 * selects every key and side column, filters on the chosen key with uslovPretrage, orders by that
 * key and stops at najviseRedova rows. The result and the current row index are the state that
 * headings, shown columns, id(), naziv() and vrijednost() read. The set* functions fill
 * PostavkePretrage in field order: source, keys, side columns, key index, manner, text.
 */
#include "catalogue/pretraga.h"

#include "catalogue/natpisi_kolona.h"
#include "catalogue/uzorak_pretrage.h"
#include "core/db/error.h"
#include "core/db/identifier.h"

#include <algorithm>
#include <utility>

namespace velmora::catalogue {

namespace {

// A column gets its alias only when one is given: ("porez", "s") gives "s.porez", while ("naziv",
// "") stays "naziv".
std::string saAliasom(const std::string& kolona, const std::string& alias) {
    return alias.empty() ? kolona : alias + "." + kolona;
}

// Articles and services are searched with the VAT rate of their assortment.
std::string katalogSaAsortimanom(const std::string& bazaFirme, const std::string& tabela,
                                 const std::string& vlastita) {
    // Only the company's own table (tabela equal to vlastita, e.g. "artikal") is prefixed with the
    // company database; any other name is used as given. The name is checked, aliased "a" and
    // left-joined to asortiman as "s", so an article without an assortment still appears, with a
    // null porez.
    const std::string ime = tabela == vlastita ? bazaFirme + "." + tabela : tabela;
    return db::checkedQualifiedIdentifier(ime) + " a left join asortiman s on a.asortimanid=s.id";
}

// Key columns shared by articles and services. Only id carries the alias "a", because asortiman
// also has an id column (the join uses s.id), so a bare id would not name one table.
std::vector<KljucPretrage> kljuceviKataloga() {
    return {{"id", "Šifra (ID)", "a"},
            {"kat_br", "Kataloški broj/interna šifra", ""},
            {"barkod", "Barkod", ""},
            {"naziv", "Naziv", ""}};
}

// The prices come from the catalogue table and porez from the joined assortment.
std::vector<SporednaKolona> sporedneKataloga() {
    return {{"cijenabp", ""}, {"cijena", ""}, {"porez", "s"}};
}

} // namespace

TFPretraga::TFPretraga(db::Connection& konekcija, PostavkePretrage postavke)
    : konekcija_(konekcija), postavke_(std::move(postavke)) {}

void TFPretraga::otvori() {
    osvjezi();
}

// "*" is stored but runs no query, so the previous result stays listed.
void TFPretraga::promijeniTekst(std::string tekst) {
    postavke_.tekst = std::move(tekst);
    if (postavke_.tekst != "*") osvjezi();
}

// Changing the manner, like changing the key below, reruns the search at once with the current
// text.
void TFPretraga::promijeniNacin(int nacin) {
    postavke_.nacin = nacin;
    osvjezi();
}

void TFPretraga::promijeniAtribut(int kljuc) {
    postavke_.kljuc = kljuc;
    osvjezi();
}

std::vector<std::string> TFPretraga::natpisiAtributa() const {
    std::vector<std::string> natpisi;
    for (const auto& k : postavke_.kljucevi)
        natpisi.push_back(k.natpis);
    return natpisi;
}

// A key is matched by comparing the result column's name with the key's alias when it has one,
// else with its column name. An unmatched column takes natpisKolone's caption for the source, and
// falls back to its raw name.
std::vector<std::string> TFPretraga::nasloviKolona() const {
    std::vector<std::string> naslovi;
    for (const db::Column& kolona : rezultat_.columns()) {
        auto kljuc =
            std::find_if(postavke_.kljucevi.begin(), postavke_.kljucevi.end(), [&](const KljucPretrage& k) {
                return (k.alias.empty() ? k.kolona : k.alias) == kolona.name;
            });
        if (kljuc != postavke_.kljucevi.end())
            naslovi.push_back(kljuc->natpis);
        else
            naslovi.push_back(natpisKolone(postavke_.izvor, kolona.name).value_or(kolona.name));
    }
    return naslovi;
}

// Keys first, then side columns, all ";"-joined; for setPartner this gives
// "id;id2;naziv;porbroj;identbroj;mjesto".
std::string TFPretraga::prikazaneKolone() const {
    std::string kolone;
    for (const auto& k : postavke_.kljucevi)
        kolone += (kolone.empty() ? "" : ";") + k.kolona;
    for (const auto& s : postavke_.sporedne)
        kolone += ";" + s.kolona;
    return kolone;
}

// Checking the row index and the column first keeps id() and naziv() from reading past the result,
// for example on an empty result or a source without naziv.
std::string TFPretraga::vrijednost(const std::string& kolona) const {
    if (tekuciRed_ >= rezultat_.size() || rezultat_.columnIndex(kolona) < 0) return {};
    return rezultat_.at(tekuciRed_, kolona).asString();
}

void TFPretraga::osvjezi() {
    // With no keys there is nothing to search on, so no query is run.
    if (postavke_.kljucevi.empty()) return;
    // An out-of-range key index falls back to the first key: with two keys, kljuc 7 or -1 searches
    // on the first.
    const auto& kljuc = postavke_.kljucevi.at(
        postavke_.kljuc >= 0 && static_cast<std::size_t>(postavke_.kljuc) < postavke_.kljucevi.size()
            ? static_cast<std::size_t>(postavke_.kljuc)
            : 0);
    // Every key and side column is selected, not only the searched one, each with its alias and
    // checked as an identifier before it is comma-joined.
    std::string kolone;
    for (const auto& k : postavke_.kljucevi)
        kolone += (kolone.empty() ? "" : ",") + db::checkedQualifiedIdentifier(saAliasom(k.kolona, k.alias));
    for (const auto& s : postavke_.sporedne)
        kolone += "," + db::checkedQualifiedIdentifier(saAliasom(s.kolona, s.alias));
    // An empty text searches for a leading space, as the window always did.
    const std::string tekst = postavke_.tekst.empty() ? " " : postavke_.tekst;
    // The searched column is used both in the condition and in the order by.
    const std::string p1 = saAliasom(kljuc.kolona, kljuc.alias);
    try {
        // Only manner 1 asks uslovPretrage for a match anywhere; any other value means
        // begins-with. The source is inserted as it stands. The current row goes back to 0 only
        // when the query succeeds.
        rezultat_ = konekcija_.query("select " + kolone + " from " + postavke_.izvor + " where " +
                                     uslovPretrage(konekcija_, p1, tekst, postavke_.nacin == 1) +
                                     " order by " + p1 + " limit " + std::to_string(najviseRedova));
        tekuciRed_ = 0;
    } catch (const db::DbError&) {
        // A failing search keeps the previous result; the user simply types on.
    }
}

// Partners are searched on naziv (key index 2), matching anywhere (manner 1), with mjesto shown
// beside the keys. The table name is checked here because it is the whole source.
PostavkePretrage setPartner(const std::string& tabelaPartnera, std::string tekst) {
    return {db::checkedQualifiedIdentifier(tabelaPartnera),
            {{"id", "Šifra (ID)", ""},
             {"id2", "Šifra (ID2)", ""},
             {"naziv", "Naziv", ""},
             {"porbroj", "Poreski broj", ""},
             {"identbroj", "Identifikacioni broj", ""}},
            {{"mjesto", ""}},
            2,
            1,
            std::move(tekst)};
}

// Articles always match anywhere (manner 1); the caller's `nacin` argument fills the key index
// field.
PostavkePretrage setArtikal(const std::string& bazaFirme, const std::string& tabelaArtikala, int nacin,
                            std::string tekst) {
    return {katalogSaAsortimanom(bazaFirme, tabelaArtikala, "artikal"),
            kljuceviKataloga(),
            sporedneKataloga(),
            nacin,
            1,
            std::move(tekst)};
}

// Services start on naziv (key index 3) and match anywhere.
PostavkePretrage setUsluga(const std::string& bazaFirme, const std::string& tabelaUsluga, std::string tekst) {
    return {katalogSaAsortimanom(bazaFirme, tabelaUsluga, "usluga"),
            kljuceviKataloga(),
            sporedneKataloga(),
            3,
            1,
            std::move(tekst)};
}

// Accounts and warehouses take the source exactly as passed and show no side columns.
PostavkePretrage setKonto(std::string izvor, int kljuc, int nacin, std::string tekst) {
    return {std::move(izvor), {{"id", "Konto", ""}, {"naziv", "Naziv", ""}}, {}, kljuc, nacin,
            std::move(tekst)};
}

PostavkePretrage setSkladiste(std::string izvor, int kljuc, int nacin, std::string tekst) {
    return {std::move(izvor), {{"id", "Šifra", ""}, {"naziv", "Naziv", ""}}, {}, kljuc, nacin,
            std::move(tekst)};
}

// Outgoing invoices show the date, debit, credit and balance. Because no key is id, id() reads the
// side column id, and vrijednost("idp") reads idp.
PostavkePretrage setKIF(std::string upit, int kljuc, int nacin, std::string tekst) {
    return {std::move(upit),
            {{"extbrojdok", "Broj računa", ""}, {"naziv", "Naziv kupca", ""}},
            {{"datum", ""}, {"dug", ""}, {"pot", ""}, {"saldo", ""}, {"id", ""}, {"idp", ""}},
            kljuc,
            nacin,
            std::move(tekst)};
}

// Incoming invoices mirror setKIF, with dfakture as the date and the credit column before the
// debit.
PostavkePretrage setKUF(std::string upit, int kljuc, int nacin, std::string tekst) {
    return {std::move(upit),
            {{"brfakture", "Broj računa", ""}, {"naziv", "Naziv dobavljača", ""}},
            {{"dfakture", ""}, {"pot", ""}, {"dug", ""}, {"saldo", ""}, {"id", ""}, {"idp", ""}},
            kljuc,
            nacin,
            std::move(tekst)};
}

} // namespace velmora::catalogue
