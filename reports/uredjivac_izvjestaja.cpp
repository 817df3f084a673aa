/*
 * Backs the report definition window. The report's row is kept in izvjestaj_ and its items in
 * defiz_, with rep_ running previews and PDFs. Reload points both data sets at one report id.
 * Header edits wait in izvjestaj_ until snimiParametre, while item edits are posted at once.
 * Copies of items and reports are made by insert ... select on the server, after which the data
 * sets are refreshed or reloaded.
 */
#include "reports/uredjivac_izvjestaja.h"

#include "core/db/identifier.h"
#include "core/prompt.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::reports {
namespace {

// Strips spaces, tabs, CR and LF from both ends; a text of nothing else gives an empty string.
std::string obrezi(const std::string& tekst) {
    const auto pocetak = tekst.find_first_not_of(" \t\r\n");
    if (pocetak == std::string::npos) return {};
    return tekst.substr(pocetak, tekst.find_last_not_of(" \t\r\n") - pocetak + 1);
}

// What a typed text stores: an emptied number is no number, and a decimal comma is the
// user's way of writing the point.
db::Value vrijednostPolja(const db::DataSet& podaci, const std::string& kolona, const std::string& tekst) {
    // A column the data set lacks, or a non-numeric one, keeps the text exactly as typed, spaces
    // included.
    const auto& kolone = podaci.columns();
    const auto k = std::find_if(kolone.begin(), kolone.end(), [&](const db::Column& c) { return c.name == kolona; });
    if (k == kolone.end() || !k->numeric) return db::Value(tekst);
    std::string broj = obrezi(tekst);
    if (broj.empty()) return db::Value::null();
    // Only commas change: " 12,5 " is stored as "12.5".
    std::replace(broj.begin(), broj.end(), ',', '.');
    return db::Value(broj);
}

// The column list of a copy and the select list that feeds it: every column of the data
// set, with the replacements given (a new key, another report).
std::pair<std::string, std::string> kolone(const db::DataSet& podaci,
                                           const std::map<std::string, std::string>& zamjene) {
    // Take columns id, iid, x with replacements id→null and iid→7. They give "`id`,`iid`,`x`" and
    // "null as `id`,7 as `iid`,`x`", so the select lines up with the insert column for column.
    std::string imena, izvor;
    for (const db::Column& c : podaci.columns()) {
        const std::string ime = "`" + c.name + "`";
        imena += (imena.empty() ? "" : ",") + ime;
        const auto z = zamjene.find(c.name);
        izvor += (izvor.empty() ? "" : ",") + (z == zamjene.end() ? ime : z->second + " as " + ime);
    }
    return {imena, izvor};
}

} // namespace

std::map<std::string, std::string> kljuceviIzTeksta(const std::string& tekst) {
    std::map<std::string, std::string> kljucevi;
    std::size_t pocetak = 0;
    // The <= lets the part after the last ';', or the whole text when there is none, be read; an
    // empty text yields no keys.
    while (pocetak <= tekst.size()) {
        const std::size_t kraj = std::min(tekst.find(';', pocetak), tekst.size());
        const std::string dio = tekst.substr(pocetak, kraj - pocetak);
        if (const auto jednako = dio.find('='); jednako != std::string::npos) {
            const std::string ime = obrezi(dio.substr(0, jednako));
            // Only the first '=' splits, so a value may hold '='. A repeated name keeps its last
            // value, and an empty name is skipped.
            if (!ime.empty()) kljucevi[ime] = obrezi(dio.substr(jednako + 1));
        }
        pocetak = kraj + 1;
    }
    return kljucevi;
}

const std::vector<GrupaParametara>& UredjivacIzvjestaja::grupeParametara() {
    // Built once, on the first call; a field's third value is daNe and its fourth is upit.
    static const std::vector<GrupaParametara> grupe = {
        {"",
         {{"naziv", "naziv"},
          {"polozi_stranu", "položena strana", true},
          {"brstrane", "broj strane", true},
          {"logotip", "logotip", true},
          {"logox", "logo x"},
          {"logoy", "logo y"},
          {"putdoslike", "pozadina (slika ili PDF)"}}},
        {"Zaglavlje",
         {{"diostrh", "početak zaglavlja"},
          {"svakastrh", "na svakoj strani", true},
          {"upith", "upit zaglavlja", false, true}}},
        {"Detalji",
         {{"diostrd", "početak detalja"},
          {"det_rps", "redova po strani"},
          {"det_rps_max", "redova na strani bez podnožja"},
          {"razmakd", "razmak redova"},
          {"upitd", "upit detalja", false, true}}},
        {"Podnožje",
         {{"diostrf", "početak podnožja"},
          {"svakastrf", "na svakoj strani", true},
          {"upitf", "upit podnožja", false, true}}},
    };
    return grupe;
}

// Members start in declaration order; baze_ precedes rep_, izvjestaj_ and defiz_, which use it
// directly or through tabela, so it must stay declared before them.
UredjivacIzvjestaja::UredjivacIzvjestaja(db::Connection& conn, BazeIzvjestaja baze, Prompt& prompt)
    : conn_(conn), baze_(std::move(baze)), prompt_(prompt), rep_(conn, baze_, prompt),
      izvjestaj_(db::DataSet::table(conn, tabela("izvjestaj"))), defiz_(db::DataSet::table(conn, tabela("defiz"))) {
    // Items are listed by sekcija, then by id.
    defiz_.setOrder("sekcija,id");
}

std::string UredjivacIzvjestaja::tabela(const std::string& ime) const {
    return db::checkedIdentifier(baze_.dbPr) + "." + ime;
}

void UredjivacIzvjestaja::Reload(int id) {
    rep_.Reload(id); // makes the row of a report that has none
    id_ = id;
    // Pending edits are dropped before the filters change. rep_.Reload runs first, so the report
    // row exists when izvjestaj_ opens.
    izvjestaj_.cancel();
    defiz_.cancel();
    izvjestaj_.setFilter("id=" + std::to_string(id));
    defiz_.setFilter("iid=" + std::to_string(id));
    izvjestaj_.open();
    defiz_.open();
}

void UredjivacIzvjestaja::postaviParametar(const std::string& kolona, const std::string& tekst) {
    if (kolona == "id") return;
    const db::Value nova = vrijednostPolja(izvjestaj_, kolona, tekst);
    // Retyping the same value does not put the data set into edit mode.
    if (nova == izvjestaj_.field(kolona)) return;
    izvjestaj_.edit();
    izvjestaj_.setField(kolona, nova);
}

void UredjivacIzvjestaja::snimiParametre() { izvjestaj_.post(); }

void UredjivacIzvjestaja::novaStavka() {
    defiz_.insert();
    // The new item gets only its report id and is posted at once.
    defiz_.setField("iid", db::Value::of(std::int64_t{id_}));
    defiz_.post();
}

void UredjivacIzvjestaja::izmijeniStavku(int stavkaId, const std::string& kolona, const std::string& tekst) {
    // The item is made current by its id; one no longer stored raises an error naming it.
    if (!defiz_.locate("id", db::Value::of(std::int64_t{stavkaId})))
        throw std::runtime_error("Stavka " + std::to_string(stavkaId) + " više ne postoji.");
    defiz_.edit();
    try {
        defiz_.setField(kolona, vrijednostPolja(defiz_, kolona, tekst));
        defiz_.post();
    } catch (...) {
        defiz_.cancel();
        throw;
    }
}

void UredjivacIzvjestaja::brisiStavku() {
    if (!defiz_.isEmpty()) defiz_.remove();
}

std::vector<OpisIzvjestaja> UredjivacIzvjestaja::spisakIzvjestaja() {
    std::vector<OpisIzvjestaja> spisak;
    const db::ResultSet rs = conn_.query("select id, naziv from " + tabela("izvjestaj") + " order by id");
    for (std::size_t r = 0; r < rs.size(); ++r)
        spisak.emplace_back(static_cast<int>(rs.at(r, "id").asInt()), rs.at(r, "naziv").asString());
    return spisak;
}

void UredjivacIzvjestaja::kopirajStavke(const std::string& odakle, int iid) {
    // In the copied rows id becomes null and iid becomes the target report; other columns copy as
    // stored.
    const auto [imena, izvor] = kolone(defiz_, {{"id", "null"}, {"iid", std::to_string(iid)}});
    conn_.execute("insert into " + tabela("defiz") + "(" + imena + ") select " + izvor + " from " + tabela("defiz") +
                  " where " + odakle);
    // Refreshed so that rows copied into the open report appear in the grid.
    defiz_.refresh();
}

bool UredjivacIzvjestaja::kopirajStavku() {
    // Nothing happens without a chooser from postaviIzbor or without a current item.
    if (defiz_.isEmpty() || !izbor_) return false;
    const auto cilj = izbor_(naslovKopiranjaStavke, spisakIzvjestaja());
    if (!cilj) return false;
    kopirajStavke("id=" + std::to_string(defiz_.field("id").asInt()), *cilj);
    return true;
}

bool UredjivacIzvjestaja::preuzmiStavke() {
    if (!izbor_) return false;
    const auto izvor = izbor_(naslovPreuzimanjaStavki, spisakIzvjestaja());
    if (!izvor) return false;
    kopirajStavke("iid=" + std::to_string(*izvor), id_);
    return true;
}

void UredjivacIzvjestaja::otvoriNoviIzvjestaj() {
    conn_.execute("insert into " + tabela("izvjestaj") + "() values()");
    Reload(static_cast<int>(conn_.lastInsertId()));
}

void UredjivacIzvjestaja::kopirajIzvjestajUNovi() {
    // The old id is saved because Reload changes id_. The copy reads the stored row, so unsaved
    // header edits are not carried over.
    const int stari = id_;
    const auto [imena, izvor] = kolone(izvjestaj_, {{"id", "null"}});
    conn_.execute("insert into " + tabela("izvjestaj") + "(" + imena + ") select " + izvor + " from " +
                  tabela("izvjestaj") + " where id=" + std::to_string(stari));
    const int novi = static_cast<int>(conn_.lastInsertId());
    kopirajStavke("iid=" + std::to_string(stari), novi);
    Reload(novi);
}

void UredjivacIzvjestaja::ucitajZaPokretanje(const std::string& kljucevi) {
    // The engine re-reads the stored definition, and only then are the typed keys set on it.
    rep_.Reload(id_);
    for (const auto& [ime, vrijednost] : kljuceviIzTeksta(kljucevi)) rep_.SetujKljuc(ime, vrijednost);
}

bool UredjivacIzvjestaja::pripremiPregled(const std::string& kljucevi) {
    ucitajZaPokretanje(kljucevi);
    const int strana = rep_.nadjiBrojStrana();
    // Zero pages means no data, so the user is told and no preview follows.
    if (strana == 0) prompt_.message("Nema podataka za izvještaj!");
    return strana > 0;
}

bool UredjivacIzvjestaja::napraviPdf(const std::string& kljucevi, const std::filesystem::path& izlaz) {
    ucitajZaPokretanje(kljucevi);
    return rep_.napraviPdf(izlaz);
}

} // namespace velmora::reports
