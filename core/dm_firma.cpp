/*
 * Connects to the global database, reads and writes the rows of baza that name each company's
 * database per kind and year, and creates those databases with their tables. The data sets are
 * bound to conn_ in the constructor, before its settings are loaded. conn2_ gets the same settings
 * but no data sets. izBaza leaves query1_ on the chosen row, and GetBazeFirme reads the host from
 * that row straight after. Parameter calls go through a distributor that is set from outside with
 * postaviDistributera.
 */
#include "core/dm_firma.h"

#include "core/db/identifier.h"
#include "core/firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/table_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace velmora {

namespace {
const char* noConnection = "Nema potrebne konekcije! Napuštam aplikaciju!";
}

TDM_firma::TDM_firma()
    : query1_(db::DataSet::query(conn_, {})), query2_(db::DataSet::query(conn_, {})),
      firma_(db::DataSet::table(conn_, globalTable("firma"))),
      vbaze_(db::DataSet::table(conn_, globalTable("vbaze"))),
      baza_(db::DataSet::table(conn_, globalTable("baza"))),
      prenos_(db::DataSet::table(conn_, globalTable("prenos"))),
      kasa_(db::DataSet::table(conn_, globalTable("kasa"))),
      updates_(db::DataSet::table(conn_, globalTable("updates"))) {
    db::ConnectionSettings settings = db::ConnectionSettings::load();
    conn_.setSettings(settings);
    conn2_.setSettings(settings);
    firma_.setOrder("id");
    // The vbNaziv field of each baza_ row is looked up in vbaze_ by matching vbid to id, and it
    // shows that row's naziv; kreirajBazeITabele reads it as the database kind.
    baza_.addLookupField({"vbNaziv", "vbid", &vbaze_, "id", "naziv"});
}

bool TDM_firma::otvori(db::Connection& connection, Prompt& prompt) {
    try {
        // Only DbError is caught here, so any other exception passes on to the caller.
        connection.open();
        return true;
    } catch (const db::DbError& error) {
        // A login refused for safety is not a missing server: the user is told which it was.
        prompt.message(error.code() == db::unsafeLoginRefusedError ? error.what() : noConnection);
        return false;
    }
}

bool TDM_firma::srediKonekciju(Prompt& prompt) {
    // The global database may not exist yet on a new server: connect to the server and
    // let the creation of the global tables make it.
    conn_.setDatabase({});
    if (!otvori(conn_, prompt)) return false;
    // The schemata query answers a row only when the global database exists; otherwise conn_ stays
    // connected to the server with no database chosen.
    if (!conn_
             .query("select schema_name from information_schema.schemata where schema_name=" +
                    conn_.quote(globalDatabase()))
             .empty())
        conn_.useDatabase(globalDatabase());
    return true;
}

bool TDM_firma::srediKonekciju2(Prompt& prompt) {
    return otvori(conn2_, prompt);
}

std::string TDM_firma::izBaza(int fid, int vbid, int godina, Prompt& prompt) {
    const std::string sql = "select * from " + globalTable("baza") + " where fid=" + std::to_string(fid) +
                            " and vbid=" + std::to_string(vbid) + " and godina=" + std::to_string(godina) +
                            " order by id";
    query1_.setSql(sql);
    query1_.open();
    if (query1_.isEmpty()) {
        prompt.message("Nema odgovarajuće baze podataka:upit=" + sql);
        return {};
    }
    if (query1_.recordCount() > 1)
        prompt.message("Ima previše baza podataka za vbid=" + std::to_string(vbid));
    // The rows are ordered by id, so when there are duplicates the row with the smallest id is
    // used after the warning.
    query1_.first();
    // The name goes into statements from here on; it is checked once, here.
    const std::string naziv = query1_.field("naziv").asString();
    // A name that fails isIdentifier gives an empty string, just as a missing row does.
    if (!db::isIdentifier(naziv)) {
        prompt.message("Neispravan naziv baze podataka u tabeli " + globalTable("baza") + ": \"" + naziv +
                       "\"");
        return {};
    }
    return naziv;
}

void TDM_firma::GetBazeFirme(TFirma& firma, Prompt& prompt) {
    // Through member pointers, vbid 1 to 4 fill the Pr, Fin, Mat and Op name and host fields, in
    // that order.
    struct Kind {
        int vbid;
        std::string TFirma::*name = nullptr;
        std::string TFirma::*host = nullptr;
    } kinds[] = {{1, &TFirma::dbPr, &TFirma::hostPr},
                 {2, &TFirma::dbFin, &TFirma::hostFin},
                 {3, &TFirma::dbMat, &TFirma::hostMat},
                 {4, &TFirma::dbOp, &TFirma::hostOp}};
    for (const Kind& kind : kinds) {
        firma.*kind.name = izBaza(firma.id, kind.vbid, firma.godina, prompt);
        // The host comes from the row that izBaza left current in query1_.
        firma.*kind.host = query1_.field("host").asString();
    }
}

void TDM_firma::uBaze(int fid, int vbid, const std::string& status, const std::string& naziv, int godina,
                      Prompt& prompt) {
    const std::string sql = "select * from " + globalTable("baza") + " where fid=" + std::to_string(fid) +
                            " and vbid=" + std::to_string(vbid) + " and godina=" + std::to_string(godina) +
                            " order by id";
    db::ResultSet rows = conn_.query(sql);
    // With no row, a new one is inserted. With a single row, it is renamed only if the user
    // agrees. With more rows, nothing changes and the user is warned.
    if (rows.empty()) {
        conn_.execute("insert into " + globalTable("baza") + "(naziv,vbid,fid,godina,status) values(" +
                      conn_.quote(naziv) + "," + std::to_string(vbid) + "," + std::to_string(fid) + "," +
                      std::to_string(godina) + "," + conn_.quote(status) + ")");
    } else if (rows.size() == 1) {
        const std::string question =
            "Želite li ispraviti postojeće nazive baza podataka za ovu firmu?\r"
            "(ako to učinite, možda nećete imati pristup podacima ako ste ih već imali)\r"
            "stari naziv: " +
            rows.at(0, "naziv").asString() + "\rnovi naziv: " + naziv;
        if (prompt.question(question))
            conn_.execute("update " + globalTable("baza") + " set naziv=" + conn_.quote(naziv) +
                          ", status=" + conn_.quote(status) + " where id=" + rows.at(0, "id").asString());
    } else {
        prompt.message("Ima previše baza podataka za vbid=" + std::to_string(vbid));
    }
}

db::DataSet& TDM_firma::sveBaze_MyQuery2() {
    // Grouping by fid and godina gives one row per company and year.
    query2_.setSql("select * from " + globalTable("baza") +
                   " group by fid,godina order by fid asc,godina desc");
    query2_.open();
    return query2_;
}

db::DataSet& TDM_firma::tabela(const std::string& name) {
    if (name == "firma") return firma_;
    if (name == "vbaze") return vbaze_;
    if (name == "baza") return baza_;
    if (name == "prenos") return prenos_;
    if (name == "kasa") return kasa_;
    if (name == "updates") return updates_;
    throw db::DbError(0, "Nepoznata globalna tabela: " + name);
}

void TDM_firma::otvoriTabele() {
    // vbaze_ opens ahead of baza_, whose vbNaziv lookup points at it.
    for (db::DataSet* table : {&vbaze_, &firma_, &baza_, &prenos_, &kasa_, &updates_})
        table->open();
}

void TDM_firma::kreirajBazeITabele(Prompt& prompt, bool preuzmiDefault) {
    // Each created database is selected with useDatabase, so restore returns to the remembered
    // one; if no database was chosen before, the connection stays on the last database made.
    const std::string remembered = conn_.currentDatabase();
    auto restore = [&] {
        if (!remembered.empty()) conn_.useDatabase(remembered);
    };
    if (!vbaze_.isOpen()) vbaze_.open();
    // The databases in the order of their kinds (prodaja first), whatever order the server
    // keeps the rows in.
    struct Registered {
        std::int64_t vbid = 0;
        std::string naziv, kind;
    };
    std::vector<Registered> registered;
    // The rows are copied out and sorted by vbid before any database is made. The stable sort
    // keeps the server's order among rows with the same vbid, so rows with vbid 3, 1, 3 are
    // handled as 1, 3, 3.
    for (baza_.first(); !baza_.eof(); baza_.next())
        registered.push_back({baza_.field("vbid").asInt(), baza_.field("naziv").asString(),
                              baza_.field("vbNaziv").asString()});
    std::stable_sort(registered.begin(), registered.end(),
                     [](const Registered& a, const Registered& b) { return a.vbid < b.vbid; });
    std::string_view application;
    try {
        for (const Registered& row : registered) {
            // The stored name must pass checkedIdentifier before it goes into create database and
            // useDatabase.
            const std::string database = db::checkedIdentifier(row.naziv);
            conn_.execute("create database if not exists " + database + " character set=utf8;");
            conn_.useDatabase(database);
            const std::string& kind = row.kind;
            // A kind with no application keeps the one chosen for an earlier row, so its tables
            // come from that application's list.
            if (std::string_view chosen = aplikacijaZaVrstuBaze(kind); !chosen.empty()) application = chosen;
            for (const TabelaAplikacije& table : tabeleAplikacije(application)) {
                // A table belongs to the kind when their first two characters agree, so a kind
                // starting "pr" takes the tables whose vrsta starts with "pr".
                if (kind.substr(0, 2) != table.vrsta.substr(0, 2)) continue;
                try {
                    conn_.execute(ddlTabele(table.tabela));
                } catch (const db::DbError&) {
                    // A table that cannot be created is left out; the rest goes on.
                }
                // Default rows are tried even when creating the table failed; the DbError this
                // raises is swallowed inside akoTrebaDodajDefaultZapise.
                if (preuzmiDefault) akoTrebaDodajDefaultZapise(table.tabela);
            }
        }
    } catch (...) {
        // A database that cannot be created ends the work; the caller says which ones exist.
        restore();
        // The exception is thrown again after the restore, so the caller sees the first failure
        // and the closing message is not shown.
        throw;
    }
    restore();
    prompt.message("Kreiranje baza i tabela završeno!");
}

void TDM_firma::akoTrebaDodajDefaultZapise(const std::string& tabela) {
    try {
        // Any existing row means the table already holds data, and no default rows are added.
        if (!conn_.query("select * from " + db::checkedIdentifier(tabela) + " limit 1").empty()) return;
        std::ifstream file(mapWindowsPath("c:\\tevos\\deftabele\\" + tabela + ".sql"), std::ios::binary);
        if (!file) return;
        std::stringstream dump;
        dump << file.rdbuf();
        // The whole file is read in binary mode and appended to the table through restoreTable.
        db::restoreTable(conn_, dump.str(), tabela, db::RestoreMode::Append);
    } catch (const db::DbError&) {
        // Default rows are a convenience: a missing or unreadable file leaves the table empty.
    }
}

TDistributerParametara& TDM_firma::distributer() {
    // Every parameter wrapper below goes through here, so each of them throws DbError with code 0
    // until postaviDistributera has set a non-null distributor.
    if (!distributer_) throw db::DbError(0, "Distributer parametara nije postavljen.");
    return *distributer_;
}

std::string TDM_firma::izGlobPar(const std::string& id) {
    return distributer().izGlobPar(id);
}
void TDM_firma::uGlobPar(const std::string& id, const std::string& value) {
    distributer().uGlobPar(id, value);
}
std::string TDM_firma::sgetParam(const std::string& id, const std::string& defaultValue) {
    return distributer().sgetGlobPar(id, defaultValue);
}
std::string TDM_firma::izGlobParVL(const std::string& id) {
    return distributer().izGlobParVL(id);
}
void TDM_firma::uGlobParVL(const std::string& id, const std::string& text) {
    distributer().uGlobParVL(id, text);
}

} // namespace velmora
