/*
 * Holds the data modules. TDataModule1 owns the company connection conn_, the cash-register
 * connection connKasa_, and one DataSet per company table; the data sets are created on first open
 * and reused, and their sources can be redirected through izvori_. ucitajOsnovneParametre stores
 * dbKasa and hostKasa from the kasa row, and setujBaze then reconnects connKasa_ with them.
 * Parameters go through distributer_, which must be set before use. TDMlokalni owns the working
 * tables of open documents in a local database and can move them to another database.
 */
#include "core/data_module.h"

#include "core/db/identifier.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "core/table_catalogue.h"

#include <algorithm>

namespace velmora {

namespace {

// The message shown when a needed connection cannot be opened.
const char* noConnection = "Nema potrebne konekcije! Napuštam aplikaciju!";

// The order in which the windows show the rows of each table unless they choose another.
const std::map<std::string, std::string>& defaultOrders() {
    static const std::map<std::string, std::string> orders = {
        {"partner", "naziv"},
        {"dokument", "id"},
        {"artdok", "dokumentid, id"},
        {"usldok", "dokumentid, id"},
        {"defiz", "iid, sekcija, id"},
        {"uplata", "datum desc"},
        {"parmi", "mjisporuke"},
        {"kuf", "rbr desc"},
        {"ukuf", "rbr desc"},
        {"akmar", "datnar, id"},
        {"izvod", "datum desc, id desc"},
        {"potob", "rbr"},
        {"knjigapir", "rbr, id"},
        {"konto", "id"},
    };
    return orders;
}

// Adds each named field times its sign. A null in any term makes the whole result null instead of
// being read as 0. For example, fiznossap 100, fiznosbezp 80 and ulporez 15 give 5.
db::Value sumOrEmpty(const db::DataSet& row, std::initializer_list<std::pair<const char*, int>> terms) {
    double total = 0;
    for (auto [name, sign] : terms) {
        db::Value value = row.field(name);
        if (value.isNull()) return db::Value::null();
        total += sign * value.asDouble();
    }
    return db::Value::of(total);
}

// Only kuf and knjigapir get calculated fields. otvoriTabele calls this once per data set, when
// that data set is created.
void addComputedColumns(const std::string& table, db::DataSet& dataSet) {
    if (table == "kuf") {
        dataSet.addCalculatedField("neoporDio", [](const db::DataSet& row) {
            return sumOrEmpty(row, {{"fiznossap", 1}, {"fiznosbezp", -1}, {"ulporez", -1}});
        });
    } else if (table == "knjigapir") {
        dataSet.addCalculatedField("ukupniprihodi", [](const db::DataSet& row) {
            return sumOrEmpty(row,
                              {{"prihugotovu", 1}, {"prihbanka", 1}, {"prihnatura", 1}, {"prihpdv", -1}});
        });
        dataSet.addCalculatedField("ukupnirashodi", [](const db::DataSet& row) {
            return sumOrEmpty(row, {{"rashurobimat", 1},
                                    {"rashbrplace", 1},
                                    {"rashdoprpod", 1},
                                    {"rashostalo", 1},
                                    {"rashpdv", -1}});
        });
    }
}

// A name with no data set yet (before otvoriTabele, or outside its list) throws DbError with code
// 0.
db::DataSet& find(std::map<std::string, std::unique_ptr<db::DataSet>>& tables, const std::string& name) {
    auto it = tables.find(name);
    if (it == tables.end()) throw db::DbError(0, "Tabela \"" + name + "\" nije otvorena.");
    return *it->second;
}

// The working tables of open documents.
const std::vector<std::string>& radneTabele() {
    static const std::vector<std::string> tables = {"dokument", "artdok", "usldok"};
    return tables;
}

} // namespace

// conn_ gets the settings but no database yet. connKasa_ points at the global database until
// setujBaze moves it.
TDataModule1::TDataModule1() {
    db::ConnectionSettings settings = db::ConnectionSettings::load();
    conn_.setSettings(settings);
    connKasa_.setSettings(settings);
    connKasa_.setDatabase(globalDatabase()); // `kasa` lives in the global database until setujBaze
}

// The settings are reloaded for hostPr on each call. A host-not-allowed error shows two messages:
// its own text, then the general noConnection.
bool TDataModule1::srediKonekciju(Prompt& prompt) {
    conn_.setSettings(db::ConnectionSettings::load().forHost(hostPr));
    conn_.setDatabase(dbPr);
    try {
        conn_.open();
        return true;
    } catch (const db::DbError& error) {
        if (error.code() == db::hostNotAllowedError) prompt.message(error.what());
        // A login refused for safety is not a missing server: the user is told which it was.
        prompt.message(error.code() == db::unsafeLoginRefusedError ? error.what() : noConnection);
        return false;
    }
}

// konto and vrstanal are qualified with dbFin. connKasa_ is closed and reopened on hostKasa and
// dbKasa; if the open fails, it simply stays closed.
void TDataModule1::setujBaze() {
    conn_.setSettings(db::ConnectionSettings::load().forHost(hostPr));
    conn_.setDatabase(dbPr);
    kontoTabela = dbFin + ".konto";
    vrstanalTabela = dbFin + ".vrstanal";
    connKasa_.close();
    connKasa_.setSettings(db::ConnectionSettings::load().forHost(hostKasa));
    connKasa_.setDatabase(dbKasa);
    try {
        connKasa_.open();
    } catch (const db::DbError&) {
        // The shop's cash register is optional; without it its stock is simply not shown.
    }
}

bool TDataModule1::ucitajOsnovneParametre(int godina, int firmaId, Prompt& prompt) {
    try {
        // A failed open is swallowed here. The isOpen check below turns it into a message naming
        // the database.
        if (!connKasa_.isOpen()) connKasa_.open();
    } catch (const db::DbError&) {
    }
    if (!connKasa_.isOpen()) {
        prompt.message("nema konekcije na MCkasa (" + connKasa_.database() + ") ?");
        return false;
    }
    db::ResultSet rows =
        connKasa_.query("select k.godina,k.firma,k.imebaze,k.imeservera from kasa k where k.godina=" +
                        std::to_string(godina) + "                   and k.firma=" + std::to_string(firmaId));
    if (rows.empty()) return false;
    const db::Value& database = rows.at(0, "imebaze");
    const db::Value& server = rows.at(0, "imeservera");
    // imebaze must be a plain identifier because it later becomes connKasa_'s database. A null or
    // bad value stops with a message and returns false.
    if (database.isNull() || server.isNull() || !db::isIdentifier(database.asString())) {
        prompt.message("imebaze ili imeservera u tabeli \"" + globalTable("kasa") + "\" nije ispravno?");
        return false;
    }
    dbKasa = database.asString();
    hostKasa = server.asString();
    // A cash register on a server the connection settings do not allow is not reached.
    const std::string refusal = db::ConnectionSettings::load().forHost(hostKasa).refusal;
    if (!refusal.empty()) prompt.message(refusal);
    return true;
}

// The order matters: otvoriTabele opens in this order and zatvoriTabele closes in reverse.
const std::vector<std::string>& TDataModule1::tabeleFirme() {
    static const std::vector<std::string> tables = {
        "asortiman", "placanje", "parametar", "artikal",   "usluga", "partner",   "vrstadok", "vif",
        "dokument",  "artdok",   "usldok",    "izvjestaj", "defiz",  "izvod",     "parmi",    "parart",
        "vuf",       "kuf",      "ukuf",      "tipakmar",  "akmar",  "txtsablon", "otkup",    "obracunkoop"};
    return tables;
}

void TDataModule1::postaviIzvore(IzvoriTabela izvori) {
    izvori_ = std::move(izvori);
    // Only a non-empty konto override replaces kontoTabela.
    if (!izvori_.konto.empty()) kontoTabela = izvori_.konto;
}

// Only artikal, partner and konto can be redirected. An empty override or any other table gives
// the plain table name.
std::string TDataModule1::izvorTabele(const std::string& tabela) const {
    const std::string* izvor = tabela == "artikal"   ? &izvori_.artikal
                               : tabela == "partner" ? &izvori_.partner
                               : tabela == "konto"   ? &izvori_.konto
                                                     : nullptr;
    return izvor && !izvor->empty() ? *izvor : tabela;
}

void TDataModule1::otvoriTabele() {
    // The data sets live as long as the module: windows keep references to them and look
    // fields up in them, so reopening reads the rows anew into the same objects.
    for (const std::string& name : tabeleFirme()) {
        auto& dataSet = tables_[name];
        if (!dataSet) {
            dataSet = std::make_unique<db::DataSet>(db::DataSet::table(conn_, name));
            if (auto order = defaultOrders().find(name); order != defaultOrders().end())
                dataSet->setOrder(order->second);
            if (name == "kuf" || name == "ukuf") dataSet->setKeyField("rbr");
            addComputedColumns(name, *dataSet);
        }
        // The table name is set before every open, so changed sources take effect when the tables
        // are reopened.
        dataSet->setTableName(izvorTabele(name));
        dataSet->open();
    }
}

void TDataModule1::zatvoriTabele() {
    const auto& names = tabeleFirme();
    // Closes in reverse order and skips any name that never got a data set.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (auto found = tables_.find(*it); found != tables_.end()) found->second->close();
}

db::DataSet& TDataModule1::tabela(const std::string& name) {
    return find(tables_, name);
}

// konto is kept apart from tables_. Its name comes from kontoTabela, or dbFin + ".konto" when that
// is empty, and is updated only while the set is closed, so an open set keeps its old table until
// it is closed.
db::DataSet& TDataModule1::konto() {
    const std::string ime = kontoTabela.empty() ? dbFin + ".konto" : kontoTabela;
    if (!konto_) {
        konto_ = std::make_unique<db::DataSet>(db::DataSet::table(conn_, ime));
        konto_->setOrder(defaultOrders().at("konto"));
    } else if (!konto_->isOpen()) {
        konto_->setTableName(ime);
    }
    return *konto_;
}

// Throws DbError when no distributer has been set.
TDistributerParametara& TDataModule1::distributer() {
    if (!distributer_) throw db::DbError(0, "Distributer parametara nije postavljen.");
    return *distributer_;
}

std::string TDataModule1::getParam(const std::string& id) {
    return distributer().getParam(id);
}

// Only setParam turns a DbError into false; getParam and sgetParam let it propagate.
bool TDataModule1::setParam(const std::string& id, const std::string& value) {
    try {
        distributer().setParam(id, value);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

std::string TDataModule1::sgetParam(const std::string& id, const std::string& defaultValue) {
    return distributer().sgetParam(id, defaultValue);
}

bool TDataModule1::kopirajParametarUSveBaze(const std::string& id, ProgressPanel& panel, Prompt& prompt) {
    return distributer().kopirajParametarUSveBaze(id, dbPr, panel, prompt);
}

TDMlokalni::TDMlokalni(const std::string& radnaBaza) {
    db::ConnectionSettings settings = db::ConnectionSettings::load();
    conn_.setSettings(settings);
    // An empty radnaBaza means the working database from the settings.
    osnovnaBaza_ = radnaBaza.empty() ? settings.workingDatabase : radnaBaza;
    conn_.setDatabase(osnovnaBaza_);
}

void TDMlokalni::predjiNaBazu(const std::string& baza) {
    // Asking for the current database does nothing. Otherwise the tables are closed, the database
    // is created if missing (its name checked as an identifier), the connection switches to it and
    // the working tables' DDL runs there. The tables are reopened only if any of them was open
    // before.
    if (conn_.database() == baza) return;
    const bool otvorene = std::any_of(tables_.begin(), tables_.end(),
                                      [](const auto& tabela) { return tabela.second->isOpen(); });
    zatvoriTabele();
    conn_.execute("create database if not exists " + db::checkedIdentifier(baza) + " character set utf8");
    conn_.useDatabase(baza);
    for (const std::string& name : radneTabele())
        conn_.execute(ddlTabele(name));
    if (otvorene) otvoriTabele();
}

bool TDMlokalni::srediKonekciju(Prompt& prompt) {
    try {
        conn_.open();
        return true;
    } catch (const db::DbError& error) {
        // Messages carry the prefix "DMlokalni: " so they can be told apart from the company
        // module's.
        prompt.message(std::string("DMlokalni: ") +
                       (error.code() == db::unsafeLoginRefusedError ? error.what() : noConnection));
        return false;
    }
}

void TDMlokalni::otvoriTabele() {
    for (const std::string& name : radneTabele()) {
        auto& dataSet = tables_[name];
        if (!dataSet) {
            dataSet = std::make_unique<db::DataSet>(db::DataSet::table(conn_, name));
            // Every working table has an entry in defaultOrders, so at() finds it.
            dataSet->setOrder(defaultOrders().at(name));
        }
        dataSet->open();
    }
}

void TDMlokalni::zatvoriTabele() {
    for (auto& [name, dataSet] : tables_)
        dataSet->close();
}

db::DataSet& TDMlokalni::tabela(const std::string& name) {
    return find(tables_, name);
}

void TDMlokalni::vidiBazeIHostove(TDataModule1& firma, Prompt& prompt) {
    auto line = [](const char* label, const std::string& name, const std::string& host) {
        return std::string(label) + "\"" + name + "\", host=\"" + host + "\"\r";
    };
    // The current database is "" while the connection is closed. Each line ends in "\r".
    std::string current = firma.konekcija().isOpen() ? firma.konekcija().currentDatabase() : std::string();
    prompt.message(line("db_op   =", firma.dbOp, firma.hostOp) + line("db_pr   =", firma.dbPr, firma.hostPr) +
                   line("db_fin  =", firma.dbFin, firma.hostFin) +
                   line("db_mat  =", firma.dbMat, firma.hostMat) + "Conn1.db=\"" + current + "\"\r");
}

// Builds a select list in which the key column becomes "null as <key>". Columns id, naziv and
// cijena with key "id" give "null as id,naziv,cijena", so the copied rows carry no key of their
// own.
std::string kopirajPoljaBezKljuca(const db::DataSet& dataSet, const std::string& key) {
    std::string list;
    for (const db::Column& column : dataSet.columns()) {
        if (!list.empty()) list += ",";
        list += column.name == key ? "null as " + key : column.name;
    }
    return list;
}

} // namespace velmora
