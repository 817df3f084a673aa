/*
 * Creates one test company on the test server and removes it again. The constructor makes sure the
 * global tables exist, clears whatever an earlier run left under the same id, registers the
 * company through TDM_firma, and builds each working database over the company's prodaja database.
 * remove drops all of these and the company's global rows, and the destructor calls it once more.
 */
#include "core/tests/scratch_company.h"

#include "core/company_registration.h"
#include "core/database_creation.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/radna_baza_firme.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

namespace velmora::testing {

ScratchCompany::ScratchCompany(int id, const std::string& name, int year,
                               std::vector<std::string> workingDatabases)
    : id_(id), year_(year), workingDatabases_(std::move(workingDatabases)) {
    auto conn = connectToTestServer();
    kreirajGlobalneTabele(*conn);
    // remove reads workingDatabases_, which the initializer list has already filled, so leftovers
    // of those databases are dropped too.
    remove();
    TDM_firma dm;
    RecordingPrompt silent;
    // No answers are queued, so every question asked during setup gets false, the RecordingPrompt
    // default.
    dm.srediKonekciju(silent);
    registrujFirmu(dm, {id_, name, year_}, silent);
    for (const std::string& working : workingDatabases_)
        kreirajBazuPodataka(*conn, *conn, working, database("prodaja"), [](const std::string&) {});
}

ScratchCompany::~ScratchCompany() {
    // An exception leaving a destructor would end the program, so a failed cleanup is swallowed.
    try {
        remove();
    } catch (const std::exception&) {
        // The server is gone with the test run; nothing is left to remove.
    }
}

std::string ScratchCompany::database(std::string_view kind) const {
    // For example, kind "opl" with id 926 and year 2026 gives "opl_926_2026".
    return std::string(kind) + "_" + std::to_string(id_) + "_" + std::to_string(year_);
}

void ScratchCompany::removeDocuments() const {
    auto conn = connectToTestServer();
    // The list starts with the working databases and the company's prodaja; a per-company working
    // database is added only where information_schema lists it.
    std::vector<std::string> databases = workingDatabases_;
    databases.push_back(database("prodaja"));
    // A company's working database is there once a document window has opened the company.
    for (const std::string& working : workingDatabases_)
        if (const std::string own = radnaBazaFirme(working, database("prodaja"));
            !conn->query("select 1 from information_schema.schemata where schema_name=" + conn->quote(own))
                 .empty())
            databases.push_back(own);
    // Rows are deleted rather than tables dropped, so every schema stays in place for the next
    // test.
    for (const std::string& name : databases)
        for (const char* table : {"dokument", "artdok", "usldok"})
            conn->execute("delete from " + name + "." + table);
}

void ScratchCompany::remove() const {
    auto conn = connectToTestServer();
    for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
        conn->execute("drop database if exists " + database(kind));
    for (const std::string& working : workingDatabases_) {
        conn->execute("drop database if exists " + working);
        conn->execute("drop database if exists " + radnaBazaFirme(working, database("prodaja")));
    }
    // The global rows go last: firma by id, baza by fid.
    conn->execute("delete from " + globalTable("firma") + " where id=" + std::to_string(id_));
    conn->execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(id_));
}

} // namespace velmora::testing
