#pragma once
// The company data module over a scratch prodaja database holding every company table,
// with the parameter store on the global database, for the windows the administration
// window builds from the module's shared data sets.

#include "core/data_module.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <memory>

namespace velmora::testing {

class ModulFirme : public ::testing::Test {
  protected:
    void SetUp() override {
        auto prodajaKonekcija = prodaja.connect();
        for (const std::string& tabela : TDataModule1::tabeleFirme())
            prodajaKonekcija->execute(creationStatements().at(tabela));
        global->execute("create database if not exists " + globalDatabase() + " character set=utf8");
        global->useDatabase(globalDatabase());
        global->execute(creationStatements().at("baza"));
        dm1.dbPr = prodaja.name();
        dm1.dbFin = finansije.name();
        dm1.setujBaze();
        ASSERT_TRUE(dm1.srediKonekciju(prompt));
        dm1.postaviDistributera(&store);
        dm1.otvoriTabele();
    }

    ScratchDatabase prodaja{"pr"};
    ScratchDatabase finansije{"fin"};
    RecordingPrompt prompt;
    TDataModule1 dm1;
    std::unique_ptr<db::Connection> global = connectToTestServer();
    TDistributerParametara store{global.get(), &dm1.konekcija()};
};

} // namespace velmora::testing
