#pragma once
// The partner catalogue of a scratch database with three partners (and a service table for
// a dump of another table), as a data set the catalogue windows work on.

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace velmora::testing {

class KatalogPartnera : public ::testing::Test {
  protected:
    // The connection is opened with the data set below, which reads through it.
    void SetUp() override {
        conn->execute(creationStatements().at("partner"));
        conn->execute(creationStatements().at("usluga"));
        conn->execute("insert into partner(id,naziv,mjesto,id2) values(1,'Vranica d.d.','Sarajevo','V1'),"
                      "(2,'Agrokomerc','Velika Kladuša','A2'),(3,'Žica d.o.o.','Sarajevo','Z3')");
        conn->execute("insert into usluga(id,naziv) values(1,'Prevoz')");
    }

    std::string redovi() {
        std::string tekst;
        auto rs = conn->query("select * from partner order by id");
        for (const auto& red : rs.rows()) {
            for (const auto& v : red)
                tekst += (v.isNull() ? "NULL" : v.asString()) + "|";
            tekst += "\n";
        }
        return tekst;
    }

    ScratchDatabase baza{"aztab"};
    std::unique_ptr<db::Connection> conn;
    RecordingPrompt prompt;
    db::DataSet partneri = db::DataSet::table(*(conn = baza.connect()), baza.name() + ".partner");
};

} // namespace velmora::testing
