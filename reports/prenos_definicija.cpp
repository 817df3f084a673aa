/*
 * Moves report definitions in bulk. The tables izvjestaj and defiz are dumped together into one
 * file and restored from it, and one report with its items is copied from the own company database
 * into every other database with vbid 1 in the global baza table. Each entry point asks the user
 * first, and returns false when the user refuses. The save and load functions also return false
 * after "GREŠKA!" on any exception. The save writes izvjestaj before defiz, and the load relies on
 * that order when it splits the text at the defiz marker.
 */
#include "reports/prenos_definicija.h"

#include "core/db/connection.h"
#include "core/db/dump.h"
#include "core/db/identifier.h"
#include "core/global_tables.h"
#include "core/paths.h"
#include "core/prompt.h"

#include <fstream>
#include <sstream>

namespace velmora::reports {
namespace {

std::filesystem::path fajlDefinicija() {
    return mapWindowsPath("C:\\TEVOS\\TABELE\\izvjestaj_defiz.sql");
}

// The stored columns of a table, joined by ","; the key written as "null as id" when asked.
std::string kolone(db::Connection& conn, const std::string& tabela, bool bezKljuca) {
    // The query asks for no rows and only its column list is used, so the list follows the table's
    // current columns in their stored order.
    const db::ResultSet prazan = conn.query("select * from " + tabela + " limit 0");
    std::string lista;
    // Names are joined with "," only between them; with bezKljuca the column named id becomes
    // "null as id", e.g. id,iid,tekst gives "null as id,iid,tekst", keeping the column count and
    // order of the select.
    for (const auto& k : prazan.columns())
        lista += (lista.empty() ? "" : ",") + (bezKljuca && k.name == "id" ? "null as id" : k.name);
    return lista;
}

} // namespace

// Returns false without touching the file when the user says no; any exception from creating the
// folder, opening, dumping or writing becomes "GREŠKA!" and false.
bool snimiDefinicije(db::Connection& conn, Prompt& prompt) {
    if (!prompt.question("Zaista želite snimiti definicije svih dokumenata?")) return false;
    try {
        // The folder chain is created first so that opening the file does not fail on a missing
        // folder.
        std::filesystem::create_directories(fajlDefinicija().parent_path());
        // trunc drops any earlier content; binary writes the dump bytes with no newline
        // translation.
        std::ofstream fajl(fajlDefinicija(), std::ios::binary | std::ios::trunc);
        // izvjestaj must come first: ucitajDefinicije takes everything before the defiz marker as
        // the izvjestaj dump.
        fajl << db::dumpTable(conn, "izvjestaj") << db::dumpTable(conn, "defiz");
        // A stream that failed to open or write is in a failed state, which flush reports; the
        // throw sends it to the same catch as the other errors.
        if (!fajl.flush()) throw std::runtime_error("write");
    } catch (const std::exception&) {
        prompt.message("GREŠKA!");
        return false;
    }
    prompt.message("OK");
    return true;
}

// A missing or unreadable file, a text without the defiz marker or a failed restore all end as
// "GREŠKA!" and false.
bool ucitajDefinicije(db::Connection& conn, Prompt& prompt) {
    if (!prompt.question("Zaista želite učitati definicije svih dokumenata?")) return false;
    try {
        std::ifstream fajl(fajlDefinicija(), std::ios::binary);
        if (!fajl) throw std::runtime_error("read");
        std::stringstream tekst;
        // The whole file is read into memory so it can be searched and split as one string.
        tekst << fajl.rdbuf();
        const std::string sve = tekst.str();
        // The file holds the dump of izvjestaj followed by the dump of defiz; both are checked
        // whole before either table is touched, so reports never lose their items.
        const auto drugi = sve.find("-- velmora dump: table=defiz");
        // Without the marker the text cannot be split, so nothing is restored.
        if (drugi == std::string::npos) throw std::runtime_error("format");
        // Both views point into sve, which outlives the restore call; the second part starts at
        // the marker itself, so it keeps the marker line.
        const std::string_view izvjestaji = std::string_view(sve).substr(0, drugi);
        const std::string_view stavke = std::string_view(sve).substr(drugi);
        db::restoreTables(conn, {{izvjestaji, "izvjestaj"}, {stavke, "defiz"}}, db::RestoreMode::Replace);
    } catch (const std::exception&) {
        prompt.message("GREŠKA!");
        return false;
    }
    prompt.message("OK");
    return true;
}

// Returns false after a message when no other database is listed, or when the user declines the
// count shown. Otherwise it returns true even when some targets failed, since their errors only
// reach dnevnik.
bool kopirajIzvjestajUSveFirme(db::Connection& conn, const std::string& vlastitaBaza, int id, Prompt& prompt,
                               const std::function<void(const std::string&)>& dnevnik) {
    const std::string upitBaza =
        "select * from " + globalTable("baza") + " where vbid=1 and naziv<>" + conn.quote(vlastitaBaza);
    const db::ResultSet baze = conn.query(upitBaza);
    if (baze.empty()) {
        prompt.message("Nema drugih baza!");
        return false;
    }
    if (!prompt.question("Promjene obuhvataju " + std::to_string(baze.size()) + " baza. Nastaviti?"))
        return false;
    // The own name is checked once before the loop, outside the per-database try, because every
    // statement below splices it into SQL.
    const std::string vlastita = db::checkedIdentifier(vlastitaBaza);
    const std::string broj = std::to_string(id);
    // The column lists are read from the own database and reused for every target. defiz is read
    // twice: plainly for the target's column list, and with the key as null for the select, so
    // item rows go in with a null id while the report row keeps its id.
    const std::string koloneIzvjestaja = kolone(conn, vlastita + ".izvjestaj", false);
    const std::string koloneStavki = kolone(conn, vlastita + ".defiz", false);
    const std::string izvorStavki = kolone(conn, vlastita + ".defiz", true);
    dnevnik("Izvršavam upit: " + upitBaza);
    for (std::size_t r = 0; r < baze.size(); ++r) {
        const std::string naziv = baze.at(r, "naziv").asString();
        try {
            const std::string baza = db::checkedIdentifier(naziv);
            dnevnik("Brišem odabrani izvještaj iz baze \"" + baza + "\"");
            // The old report and its items are deleted before the insert, so a repeated run
            // replaces rather than duplicates; e.g. id 7 removes izvjestaj row 7 and every defiz
            // row with iid 7.
            conn.execute("delete from " + baza + ".izvjestaj where id=" + broj);
            conn.execute("delete from " + baza + ".defiz where iid=" + broj);
            dnevnik("Dodajem odabrani izvještaj u bazu \"" + baza + "\"");
            // The report row is copied with its own id, so the target's report 7 is the source's
            // report 7 and the items' iid still points at it.
            conn.execute("insert into " + baza + ".izvjestaj(" + koloneIzvjestaja + ") select " +
                         koloneIzvjestaja + " from " + vlastita + ".izvjestaj where id=" + broj);
            dnevnik("Dodajem stavke definicije odabranog izvještaja u bazu \"" + baza + "\"");
            conn.execute("insert into " + baza + ".defiz(" + koloneStavki + ") select " + izvorStavki +
                         " from " + vlastita + ".defiz where iid=" + broj);
        } catch (const std::exception& e) {
            // A database listed but gone (an archive moved away) must not stop the others.
            dnevnik(std::string("GREŠKA: ") + e.what());
        }
    }
    return true;
}

} // namespace velmora::reports
