#include "core/db/bulk_copy.h"
#include "core/db/dump.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::ScratchDatabase;

const char* createPartner = "create table partner(id int(9) primary key not null auto_increment, naziv char(80), "
                            "popust double(6,2), rokpldana int(4) default 7, napomena varchar(200)) charset utf8";

std::vector<std::vector<db::Value>> rowsOf(db::Connection& connection, const std::string& table) {
    return connection.query("select * from " + table + " order by id").rows();
}

class DumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = scratch.connect();
        connection->execute(createPartner);
        connection->execute("insert into partner(naziv,popust,rokpldana,napomena) values"
                            "('Čelik Ćorić d.o.o.', 2.5, 15, 'Đ š ž Č Ć Đ Š Ž'),"
                            "('O''Hara \"Trade\"', NULL, 7, 'back\\\\slash; and -- not a comment'),"
                            "('Prazan', 0, NULL, NULL)");
    }
    ScratchDatabase scratch;
    std::unique_ptr<db::Connection> connection;
};

TEST_F(DumpTest, RoundTripRestoresRowsExactly) {
    auto before = rowsOf(*connection, "partner");
    std::string dump = db::dumpTable(*connection, "partner");
    connection->execute("update partner set naziv='promijenjeno' where id=1");
    connection->execute("insert into partner(naziv) values('višak')");

    EXPECT_EQ(db::restoreTable(*connection, dump, "partner", db::RestoreMode::Replace), 3u);
    EXPECT_EQ(rowsOf(*connection, "partner"), before);
}

TEST_F(DumpTest, BadFilesLeaveTheTableAsItWas) {
    std::string dump = db::dumpTable(*connection, "partner");
    connection->execute("create table artikal like partner");
    std::string truncated = dump.substr(0, dump.size() / 2);
    std::string injected = dump;
    injected.insert(dump.find('\n') + 1, "drop table partner;\n");

    struct Case {
        const char* name = nullptr;
        std::string file;
        std::string table;
    } cases[] = {
        {"another_table", dump, "artikal"},
        {"truncated", truncated, "partner"},
        {"not_a_dump", "select 1;", "partner"},
        {"foreign_statement", injected, "partner"},
        {"empty", "", "partner"},
    };
    auto before = rowsOf(*connection, "partner");
    for (const Case& c : cases) {
        EXPECT_THROW(db::restoreTable(*connection, c.file, c.table, db::RestoreMode::Replace), db::DbError) << c.name;
        EXPECT_EQ(rowsOf(*connection, "partner"), before) << c.name;
        EXPECT_TRUE(rowsOf(*connection, "artikal").empty()) << c.name;
    }
}

TEST_F(DumpTest, BulkCopyCarriesRowsToAnotherDatabase) {
    ScratchDatabase target("target");
    auto targetConnection = target.connect();
    targetConnection->execute(createPartner);
    EXPECT_EQ(db::copyQueryToTable(*connection, "select * from partner", *targetConnection, "partner"), 3u);
    EXPECT_EQ(rowsOf(*targetConnection, "partner"), rowsOf(*connection, "partner"));
}

} // namespace
