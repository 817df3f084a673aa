/*
 * Tests table dumps and their restore on scratch MySQL databases. A round trip restores the
 * partner rows exactly. Damaged or crafted files throw DbError and leave the tables as they were,
 * while the shipped default-row files load whole. A restore killed in a child process at a named
 * fault point leaves either the old rows or the file's rows. copyQueryToTable copies query rows
 * into a table of another database.
 */
#include "core/db/bulk_copy.h"
#include "core/db/dump.h"
#include "core/table_catalogue.h"
#include "core/tests/test_database.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
using velmora::testing::ScratchDatabase;

// Column order is id, naziv, popust, rokpldana, napomena, the order the crafted insert lines below
// list.
const char* createPartner =
    "create table partner(id int(9) primary key not null auto_increment, naziv char(80), "
    "popust double(6,2), rokpldana int(4) default 7, napomena varchar(200)) charset utf8";

// Rows are ordered by id so that before-and-after comparisons do not depend on the order the
// server returns them.
std::vector<std::vector<db::Value>> rowsOf(db::Connection& connection, const std::string& table) {
    return connection.query("select * from " + table + " order by id").rows();
}

class DumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = scratch.connect();
        connection->execute(createPartner);
        // The seed rows hold values a dump must write out and read back intact: non-ASCII letters,
        // an apostrophe and double quotes, a backslash, ";" and "--" inside text, and NULL or zero
        // in the optional columns.
        connection->execute("insert into partner(naziv,popust,rokpldana,napomena) values"
                            "('Čelik Ćorić d.o.o.', 2.5, 15, 'Đ š ž Č Ć Đ Š Ž'),"
                            "('O''Hara \"Trade\"', NULL, 7, 'back\\\\slash; and -- not a comment'),"
                            "('Prazan', 0, NULL, NULL)");
    }
    ScratchDatabase scratch;
    std::unique_ptr<db::Connection> connection;
};

// The edit and the extra row made after the dump must both vanish: Replace restores the three
// dumped rows and returns that count.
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
    // truncated loses its second half, trailer included; injected adds a drop statement right
    // after the first line of a valid dump.
    std::string truncated = dump.substr(0, dump.size() / 2);
    std::string injected = dump;
    injected.insert(dump.find('\n') + 1, "drop table partner;\n");

    struct Case {
        const char* name = nullptr;
        std::string file;
        std::string table;
    };
    std::vector<Case> cases = {
        {"another_table", dump, "artikal"},
        {"truncated", truncated, "partner"},
        {"not_a_dump", "select 1;", "partner"},
        {"foreign_statement", injected, "partner"},
        {"empty", "", "partner"},
    };
    // Files that look like dumps of the right table but hold more than its rows.
    const std::string header = "-- velmora dump: table=partner\n";
    const std::string trailer = "-- velmora dump end: rows=1\n";
    const std::string cols = "insert into `partner`(`id`,`naziv`,`popust`,`rokpldana`,`napomena`) values";
    // Each file keeps a valid header, trailer and column list and adds one thing a plain row list
    // does not hold. These include a select in place of values; function calls, subqueries,
    // variables or hex as values; another, unquoted or qualified table; a statement before, beside
    // or after the insert; executable or line comments; too few or too many values; an unknown
    // column; an on duplicate key clause; or more rows than the trailer states.
    const std::pair<const char*, std::string> crafted[] = {
        {"insert_select", header + "insert into `partner`(`naziv`) select user from mysql.user;\n" + trailer},
        {"load_file", header + cols + "(9,load_file('/etc/passwd'),NULL,NULL,NULL);\n" + trailer},
        {"subquery_value",
         header + cols + "(9,(select user from mysql.user limit 1),NULL,NULL,NULL);\n" + trailer},
        {"variable_value", header + cols + "(9,@@version,NULL,NULL,NULL);\n" + trailer},
        {"hex_value", header + cols + "(9,0x41,NULL,NULL,NULL);\n" + trailer},
        {"another_table", header + "insert into `artikal`(`naziv`) values('x');\n" + trailer},
        {"unquoted_table", header + "insert into partner(`naziv`) values('x');\n" + trailer},
        {"qualified_table", header + "insert into `mysql`.`partner`(`naziv`) values('x');\n" + trailer},
        {"set_statement", header + "set @a=1;\n" + cols + "(9,'x',NULL,NULL,NULL);\n" + trailer},
        {"lock_statement",
         header + "lock tables partner write;\n" + cols + "(9,'x',NULL,NULL,NULL);\n" + trailer},
        {"second_statement", header + cols + "(9,'x',NULL,NULL,NULL);delete from partner;\n" + trailer},
        {"statement_after_trailer",
         header + cols + "(9,'x',NULL,NULL,NULL);\n" + trailer + "delete from partner;\n"},
        {"executable_comment", header + cols + "(9,'x',NULL,NULL,NULL)/*!,(10,'y',1,1,1)*/;\n" + trailer},
        {"line_comment", header + "-- note\n" + cols + "(9,'x',NULL,NULL,NULL);\n" + trailer},
        {"too_few_values", header + cols + "(9,'x',NULL,NULL);\n" + trailer},
        {"too_many_values", header + cols + "(9,'x',NULL,NULL,NULL,NULL);\n" + trailer},
        {"unknown_column", header + "insert into `partner`(`lozinka`) values('x');\n" + trailer},
        {"on_duplicate_key",
         header + cols + "(1,'x',NULL,NULL,NULL) on duplicate key update naziv=user();\n" + trailer},
        {"wrong_row_count", header + cols + "(9,'x',NULL,NULL,NULL),(10,'y',NULL,NULL,NULL);\n" + trailer},
    };
    for (const auto& [name, file] : crafted)
        cases.push_back({name, file, "partner"});

    // Each case must throw and leave partner exactly as before. artikal is checked as well, since
    // some files name it.
    auto before = rowsOf(*connection, "partner");
    for (const Case& c : cases) {
        EXPECT_THROW(db::restoreTable(*connection, c.file, c.table, db::RestoreMode::Replace), db::DbError)
            << c.name;
        EXPECT_EQ(rowsOf(*connection, "partner"), before) << c.name;
        EXPECT_TRUE(rowsOf(*connection, "artikal").empty()) << c.name;
    }
    // The same header, columns and trailer around plain rows load: the refusals above come
    // from what was added, not from the frame. A ";" or quote inside a value is only text.
    EXPECT_EQ(
        db::restoreTable(*connection,
                         header + cols + "(9,'x\\');delete from partner;-- ',NULL,NULL,NULL);\n" + trailer,
                         "partner", db::RestoreMode::Replace),
        1u);
    // Replace removed the three seeded rows, so only the file's one row is left, with the escaped
    // quote, ";" and "--" kept as text.
    ASSERT_EQ(rowsOf(*connection, "partner").size(), 1u);
    EXPECT_EQ(rowsOf(*connection, "partner")[0][1].asString(),
              "x');delete from partner;--"); // char() drops the trailing blank
}

// The default rows shipped for new tables are dumps the strict reader accepts whole.
TEST_F(DumpTest, ShippedDefaultRowsAreAccepted) {
    // Each file in the shipped directory is named after its table. The table is created from
    // ddlTabele, and the restore must return the row count written after the last trailer. More
    // than five files must load, so an empty or missing directory does not pass.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SHIPPED_DATA_DIR "/deftabele")) {
        const std::string table = entry.path().stem().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string trailer = "-- velmora dump end: rows=";
        // stoul reads the digits after "rows=" and stops at the newline that follows.
        const auto rows = std::stoul(file.substr(file.rfind(trailer) + trailer.size()));
        connection->execute(ddlTabele(table));
        EXPECT_EQ(db::restoreTable(*connection, file, table, db::RestoreMode::Replace), rows) << table;
        ++files;
    }
    EXPECT_GT(files, 5u);
}

// A load killed at any step leaves the table with either all of its old rows or all of the
// file's rows, never neither. The child process loads the file and is killed at the named
// point; the parent then reads the table.
class DumpKillTest : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

// Each parameter pairs a fault point with whether the file's rows are expected afterwards. The 500
// dumped rows are replaced by two old rows before the child runs. Only the committed point expects
// the new rows; the deleted and inserted points expect the old ones. InnoDB makes the table
// transactional.
TEST_P(DumpKillTest, LeavesTheOldRowsOrTheNew) {
    const auto [point, expectNew] = GetParam();
    ScratchDatabase scratch("kill");
    auto connection = scratch.connect();
    connection->execute(std::string(createPartner) + " engine=InnoDB");
    std::string rows;
    for (int i = 1; i <= 500; ++i)
        rows += std::string(i > 1 ? "," : "") + "('novi " + std::to_string(i) + "')";
    connection->execute("insert into partner(naziv) values" + rows);
    const std::string file = db::dumpTable(*connection, "partner");
    const auto fresh = rowsOf(*connection, "partner");
    connection->execute("delete from partner");
    connection->execute("insert into partner(naziv, popust) values('stari 1', 1), ('stari 2', 2)");
    const auto old = rowsOf(*connection, "partner");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child opens its own connection rather than using the one inherited through fork. Exit
    // status 3, 0 or 4 would show that it never reached the restore, finished it or caught an
    // error. The parent accepts only death by SIGKILL, so the named point must have been reached.
    if (child == 0) {
        setenv("VELMORA_FAULT_POINT", point, 1);
        int status = 3;
        try {
            auto own = scratch.connect();
            db::restoreTable(*own, file, "partner", db::RestoreMode::Replace);
            status = 0;
        } catch (...) {
            status = 4;
        }
        // _exit ends the child without running atexit handlers or flushing stdio buffers copied
        // from the parent.
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << point << " was not reached, status " << status;
    EXPECT_EQ(rowsOf(*connection, "partner"), expectNew ? fresh : old) << point;
}

// Each test is named after the last part of its fault point: deleted, inserted or committed.
INSTANTIATE_TEST_SUITE_P(Points, DumpKillTest,
                         ::testing::Values(std::pair{"dump.restore.deleted", false},
                                           std::pair{"dump.restore.inserted", false},
                                           std::pair{"dump.restore.committed", true}),
                         [](const auto& info) {
                             std::string name = info.param.first;
                             return name.substr(name.rfind('.') + 1);
                         });

// The target gets the same empty partner table; all three source rows must arrive and compare
// equal, ids included.
TEST_F(DumpTest, BulkCopyCarriesRowsToAnotherDatabase) {
    ScratchDatabase target("target");
    auto targetConnection = target.connect();
    targetConnection->execute(createPartner);
    EXPECT_EQ(db::copyQueryToTable(*connection, "select * from partner", *targetConnection, "partner"), 3u);
    EXPECT_EQ(rowsOf(*targetConnection, "partner"), rowsOf(*connection, "partner"));
}

} // namespace
