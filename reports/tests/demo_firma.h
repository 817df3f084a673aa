#pragma once
// A company registered on the test server with its four databases of 2026, the shipped
// layouts and the demo catalogue, for the tests that print its documents.

#include "core/company_registration.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/shipped_data.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <memory>
#include <string>

namespace velmora::testing {

inline std::string prodajaDemoFirme(int id) {
    return "prodaja_" + std::to_string(id) + "_2026";
}

inline void ukloniDemoFirmu(db::Connection& conn, int id) {
    for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
        conn.execute(std::string("drop database if exists ") + kind + "_" + std::to_string(id) + "_2026");
    conn.execute("delete from " + globalTable("firma") + " where id=" + std::to_string(id));
    conn.execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(id));
}

// Registers the company anew (a leftover of an earlier run is removed first) and answers a
// connection to its prodaja database.
inline std::unique_ptr<db::Connection> registrujDemoFirmu(int id, const std::string& naziv) {
    auto conn = connectToTestServer();
    kreirajGlobalneTabele(*conn);
    ukloniDemoFirmu(*conn, id);
    polozInstalacioneFajlove();
    TDM_firma dm;
    RecordingPrompt tih;
    dm.srediKonekciju(tih);
    registrujFirmu(dm, {id, naziv, 2026}, tih);
    auto prodaja = connectToTestServer(prodajaDemoFirme(id));
    ucitajDemoPodatke(*prodaja);
    return prodaja;
}

} // namespace velmora::testing
