/*
 * The logic of a catalogue window over a data set. Its control state switches between browsing
 * (uPregled) and entry (uUnos) as rows are added, corrected, posted or cancelled, and pick mode
 * ends by keeping the current row's id. Sorting changes the data set's order by closing and
 * reopening it, and closing the window restores the order it was shown with, on the same row.
 * Saving and loading a whole table go through a dump file, with the connection switched to another
 * database while the table name is qualified. The text of a field is read and shown through the
 * data set's column descriptions.
 */
#include "catalogue/az_tab.h"

#include "catalogue/natpisi_kolona.h"
#include "catalogue/popuni_kolonu.h"
#include "catalogue/pretraga.h"
#include "core/datum.h"
#include "core/db/dump.h"
#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/unos_kolone.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace velmora::catalogue {

namespace {

// The data set's order takes commas; the window shows and stores it with ";".
std::string uRedoslijed(std::string poredak) {
    // Example: "naziv;sifra" becomes "naziv,sifra".
    for (char& c : poredak)
        if (c == ';') c = ',';
    return poredak;
}

// The table dump works on a table of the current database; a table of another database
// (a shared catalogue, "prodaja_5_2026.artikal") is reached by switching to it meanwhile.
template <class Radnja>
auto uBaziTabele(db::Connection& konekcija, const std::string& tabela, Radnja radnja) {
    const auto tacka = tabela.find('.');
    // An unqualified name runs the action on the current database with no switch.
    if (tacka == std::string::npos) return radnja(tabela);
    const std::string prethodna = konekcija.currentDatabase();
    // The previous database is restored on both the normal and the exception path. When no
    // database was current, the connection stays on the table's database.
    auto vrati = [&] {
        if (!prethodna.empty()) konekcija.useDatabase(prethodna);
    };
    konekcija.useDatabase(tabela.substr(0, tacka));
    try {
        auto rezultat = radnja(tabela.substr(tacka + 1));
        vrati();
        return rezultat;
    } catch (...) {
        vrati();
        throw;
    }
}

} // namespace

TFormAzTab::TFormAzTab(db::DataSet& podaci, db::Connection& konekcija, Prompt& prompt, std::string naslov)
    : podaci_(podaci), konekcija_(konekcija), prompt_(prompt), naslov_(std::move(naslov)) {}

void TFormAzTab::postaviIzbor(bool odmahNovi) {
    izbor_ = true;
    odmahNovi_ = odmahNovi;
}

void TFormAzTab::FormShow() {
    if (podaci_.isOpen())
        podaci_.refresh();
    else
        podaci_.open();
    // The data set holds its order quoted and comma-separated; the window shows the bare
    // names with ";" between them.
    poredak_.clear();
    // Backticks are dropped and commas become ";", so "`naziv`,`sifra`" is shown as "naziv;sifra".
    for (char c : podaci_.order())
        if (c != '`') poredak_ += c == ',' ? ';' : c;
    // zatvori compares the order with this value and restores it.
    pocetniPoredak_ = poredak_;
    uPregled();
    kontrole_.vratiSe = false;
    kontrole_.fokus = "dodaj";
    if (izbor_ && odmahNovi_) dodaj();
}

void TFormAzTab::uUnos() {
    // The values follow the field order of KontroleAzTab. Entry enables confirm, cancel and the
    // panel, disables add, correct, return and the grid, and puts the focus on the panel.
    kontrole_ = {true, false, false, true, false, true, false, "panel"};
}

void TFormAzTab::uPregled() {
    // Browsing enables add and the grid, and enables correcting only when rows exist. It clears
    // vratiSe, so potvrdi sets that flag afterwards.
    kontrole_ = {false, true, !podaci_.isEmpty(), false, false, false, true, "dodaj"};
}

void TFormAzTab::dodaj() {
    podaci_.insert();
    // noviRed runs after insert, so its defaults land in the new row.
    noviRed();
    uUnos();
}

void TFormAzTab::ispravi() {
    if (podaci_.isEmpty()) return;
    podaci_.edit();
    uUnos();
}

bool TFormAzTab::potvrdi() {
    // A refusal returns before post, so the row stays in entry state with its typed values.
    if (!provjeri()) return false;
    podaci_.post();
    uPregled();
    if (izbor_) {
        kontrole_.vratiSe = true;
        kontrole_.fokus = "vratiSe";
    }
    return true;
}

void TFormAzTab::otkazi() {
    podaci_.cancel();
    uPregled();
}

bool TFormAzTab::brisi() {
    // Deleting needs ispravka, which is off during entry and on an empty set, and a yes to the
    // question.
    if (!kontrole_.ispravka || !prompt_.question(pitanjeBrisanja)) return false;
    podaci_.remove();
    // The set is refreshed before uPregled, which reads its emptiness.
    podaci_.refresh();
    uPregled();
    return true;
}

void TFormAzTab::kopiraj() {
    if (!kontrole_.ispravka) return;
    // Every column except "id" is read before insert moves to the new row. noviRed is not called,
    // so no defaults overwrite the copied values.
    std::vector<std::pair<std::string, db::Value>> red;
    for (const db::Column& kolona : podaci_.columns())
        if (kolona.name != "id") red.emplace_back(kolona.name, podaci_.field(kolona.name));
    podaci_.insert();
    for (auto& [ime, vrijednost] : red)
        podaci_.setField(ime, std::move(vrijednost));
    uUnos();
}

std::unique_ptr<TFFillAndReplace> TFormAzTab::popuniKolonu(const std::string& kolona) {
    // Filling is offered only while the grid is enabled. A data set without a table name is
    // refused, and the user is told.
    if (!kontrole_.mreza) return nullptr;
    if (podaci_.tableName().empty()) {
        prompt_.message(nepredvidjenaOperacija);
        return nullptr;
    }
    return TFFillAndReplace::otvori(podaci_, kolona, prompt_);
}

void TFormAzTab::sortiraj(const std::string& kolona, bool shift) {
    if (podaci_.tableName().empty() || !podaci_.hasField(kolona)) return;
    // Example: order "naziv" plus a Shift-click on "sifra" gives "naziv;sifra". Without Shift, or
    // with no present order, the column stands alone.
    const std::string novi = shift && !poredak_.empty() ? poredak_ + ";" + kolona : kolona;
    podaci_.close();
    podaci_.setOrder(uRedoslijed(novi));
    podaci_.open();
    // poredak_ changes only after open has returned, so a failing reopen leaves the old order
    // shown.
    poredak_ = novi;
    status_ = "Tabela sortirana po kolonama: \"" + poredak_ + "\"";
}

bool TFormAzTab::vrijednostVecPostoji(const std::string& kolona) {
    std::string upit = "select id from " + db::checkedQualifiedIdentifier(podaci_.tableName()) + " where";
    // While a row is corrected, its own id is left out, so an unchanged value is not reported as a
    // duplicate.
    if (podaci_.state() == db::DataSetState::Edit)
        upit += " id<>" + std::to_string(podaci_.field("id").asInt()) + " and";
    // The table and the column are checked as identifiers, and the value is quoted through the
    // connection.
    upit += " " + db::checkedIdentifier(kolona) + "=" + konekcija_.quote(podaci_.field(kolona).asString());
    return !konekcija_.query(upit).empty();
}

std::string TFormAzTab::natpisPolja(const std::string& kolona) const {
    for (const OpisPolja& opis : opisiPolja())
        if (opis.kolona == kolona && !opis.natpis.empty()) return opis.natpis;
    return natpisKolone(podaci_.tableName(), kolona).value_or(kolona);
}

const db::Column* TFormAzTab::opisKolone(const std::string& kolona) const {
    for (const db::Column& opis : podaci_.columns())
        if (opis.name == kolona) return &opis;
    return nullptr;
}

bool TFormAzTab::upisiTekst(const std::string& kolona, const std::string& tekst) {
    const db::Column* opis = opisKolone(kolona);
    if (!opis) {
        // A name without a column description is stored as the typed text, and an empty text as
        // null.
        podaci_.setField(kolona, tekst.empty() ? db::Value::null() : db::Value(tekst));
        return true;
    }
    UnosKolone unos = procitajUnosKolone(*opis, natpisPolja(kolona), tekst);
    // A refused text leaves the field's value unchanged; the message names the field through
    // natpisPolja.
    if (!unos.vrijednost) {
        prompt_.message(unos.poruka);
        return false;
    }
    podaci_.setField(kolona, std::move(*unos.vrijednost));
    return true;
}

std::string TFormAzTab::prikazVrijednosti(const std::string& kolona, const db::Value& vrijednost) const {
    const db::Column* opis = opisKolone(kolona);
    return opis ? prikazKolone(*opis, vrijednost) : vrijednost.asString();
}

std::string TFormAzTab::vratiSe() {
    // Without an "id" column the returned id is empty.
    vraceniId_ = podaci_.hasField("id") ? podaci_.field("id").asString() : std::string();
    return vraceniId_;
}

void TFormAzTab::zatvori() {
    if (poredak_ == pocetniPoredak_ || podaci_.tableName().empty()) return;
    // A pick-mode caller reads the current row after the window has closed.
    const db::Value tekuci =
        podaci_.hasField("id") && !podaci_.isEmpty() ? podaci_.field("id") : db::Value::null();
    podaci_.close();
    podaci_.setOrder(uRedoslijed(pocetniPoredak_));
    podaci_.open();
    if (!tekuci.isNull()) podaci_.locate("id", tekuci);
    poredak_ = pocetniPoredak_;
}

std::filesystem::path TFormAzTab::fajlTabele() const {
    return mapWindowsPath("C:\\TEVOS\\TABELE\\" + podaci_.tableName() + ".sql");
}

std::string TFormAzTab::naslovStampe() const {
    std::string naslov = naslov_;
    const std::string azuriranje = "AŽURIRANJE";
    if (auto mjesto = naslov.find(azuriranje); mjesto != std::string::npos)
        naslov.replace(mjesto, azuriranje.size(), "PREGLED");
    return naslov;
}

void TFormAzTab::snimiTabelu() {
    if (podaci_.tableName().empty()) {
        prompt_.message(nepredvidjenaOperacija);
        return;
    }
    try {
        // The dump is taken before the file is opened, so a failing dump leaves an existing file
        // as it was.
        const std::string dump = uBaziTabele(konekcija_, podaci_.tableName(), [&](const std::string& tabela) {
            return db::dumpTable(konekcija_, tabela);
        });
        std::filesystem::create_directories(fajlTabele().parent_path());
        std::ofstream fajl(fajlTabele(), std::ios::binary);
        fajl << dump;
        fajl.close();
        // The stream is tested after close, so a failed write or close shows "GREŠKA!".
        prompt_.message(fajl ? "OK" : "GREŠKA!");
    } catch (const std::exception&) {
        prompt_.message("GREŠKA!");
    }
}

void TFormAzTab::ucitajTabelu() {
    if (podaci_.tableName().empty()) {
        prompt_.message(nepredvidjenaOperacija);
        return;
    }
    // A missing or unreadable file is reported before the database is touched.
    std::ifstream fajl(fajlTabele(), std::ios::binary);
    if (!fajl) {
        prompt_.message("GREŠKA!");
        return;
    }
    std::ostringstream sadrzaj;
    sadrzaj << fajl.rdbuf();
    try {
        // Only DbError is caught here; any other exception propagates without the message, refresh
        // or control update.
        uBaziTabele(konekcija_, podaci_.tableName(), [&](const std::string& tabela) {
            return db::restoreTable(konekcija_, sadrzaj.str(), tabela, db::RestoreMode::Replace);
        });
    } catch (const db::DbError& greska) {
        // The file was refused before the table was touched; its reason is the message.
        prompt_.message(greska.what());
        return;
    }
    prompt_.message("OK");
    // After a successful load the rows were replaced, so the set is refreshed and the controls are
    // recomputed.
    podaci_.refresh();
    uPregled();
}

bool TFormAzTab::uUnosu() const {
    const db::DataSetState stanje = podaci_.state();
    return stanje == db::DataSetState::Insert || stanje == db::DataSetState::Edit;
}

bool TFormAzTab::traziPartnera(const std::function<bool(TFPretraga&)>& otvarac, const std::string& tekst) {
    // The opener shows the search and answers whether a partner was chosen; nothing happens
    // outside entry or without an opener.
    if (!uUnosu() || !otvarac) return false;
    TFPretraga pretraga(konekcija_, setPartner(tabelaPartnera(), tekst));
    pretraga.otvori();
    if (!otvarac(pretraga)) return false;
    // The chosen id must read as an integer. It is stored as a 64-bit value, and izlazIzPolja lets
    // the window fill in what follows from the partner.
    const std::optional<int> id = cijeliBroj(pretraga.id());
    if (!id) return false;
    podaci_.setField("partnerid", db::Value::of(std::int64_t{*id}));
    izlazIzPolja("partnerid");
    return true;
}

bool TFormAzTab::dodajPartnera() {
    if (!uUnosu()) return false;
    const std::optional<std::string> id = otvoriKatalog("PARTNER");
    // The returned text must read as an integer, but the field is set from that text itself.
    if (!id || !cijeliBroj(*id)) return false;
    podaci_.setField("partnerid", *id);
    izlazIzPolja("partnerid");
    return true;
}

} // namespace velmora::catalogue
