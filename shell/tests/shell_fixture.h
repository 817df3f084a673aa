#pragma once
// Companies registered on the test server for the start-up tests, removed afterwards, and the
// modules and main window of one run of the program.

#include "core/company_registration.h"
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "shell/glavni_prozor.h"

#include <gtest/gtest.h>

namespace velmora::testing {

// The data modules and main window of one run of the program.
struct ProgramRun {
    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni;
    RecordingPrompt prompt;
    shell::TForm1 forma{dm1, dmFirma, dmLokalni, prompt};
};

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto conn = connectToTestServer();
        kreirajGlobalneTabele(*conn);
        for (int id : ids)
            ukloniFirmu(*conn, id);
    }
    void TearDown() override {
        auto conn = connectToTestServer();
        for (int id : ids)
            ukloniFirmu(*conn, id);
    }

    void registruj(int id, const std::string& naziv, int godina) {
        TDM_firma dm;
        RecordingPrompt silent;
        dm.srediKonekciju(silent);
        registrujFirmu(dm, {id, naziv, godina}, silent);
    }

    static void ukloniFirmu(db::Connection& conn, int id) {
        db::ResultSet names =
            conn.query("select naziv from " + globalTable("baza") + " where fid=" + std::to_string(id));
        for (std::size_t r = 0; r < names.size(); ++r)
            conn.execute("drop database if exists `" + names.at(r, "naziv").asString() + "`");
        conn.execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(id));
        conn.execute("delete from " + globalTable("firma") + " where id=" + std::to_string(id));
    }

    std::vector<int> ids = {961, 962, 963};
};

} // namespace velmora::testing
