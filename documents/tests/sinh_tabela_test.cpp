// The table synchroniser: rows of a query loaded into a table by column name.

#include "core/db/error.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/sinh_tabela.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::ScratchDatabase;

// Fixture with two scratch databases. The source stavke has three rows, with a null in b and a
// null in c. The target kopija lists c, b, a in reverse order and adds id and d, so values must be
// matched by column name rather than position.
class SinhTabela : public ::testing::Test {
  protected:
    void SetUp() override {
        izvor = izvorna.connect();
        cilj = ciljna.connect();
        izvor->execute("create table stavke(a int, b char(10), c double(10,2))");
        izvor->execute("insert into stavke values(1,'jedan',1.5),(2,null,2.25),(3,'tri',null)");
        cilj->execute("create table kopija(id int primary key auto_increment, c double(10,2), b char(10), "
                      "a int, d int not null default 7)");
    }
    ScratchDatabase izvorna{"sinh_izv"};
    ScratchDatabase ciljna{"sinh_cilj"};
    std::unique_ptr<db::Connection> izvor;
    std::unique_ptr<db::Connection> cilj;
};

// Three rows are loaded. c reads back as "1.50" because of double(10,2). Nulls stay null, and d,
// which the query does not give, gets its default of 7.
TEST_F(SinhTabela, LoadsEveryRowByColumnName) {
    TMySinhTabela sinh(*izvor, *cilj);
    sinh.postavi(ciljna.name() + ".kopija", "select a, b, c from stavke");
    EXPECT_EQ(sinh.izvrsiIPrenesi(), 3u);
    db::ResultSet rows = cilj->query("select a, b, c, d from kopija order by a");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0, "b").asString(), "jedan");
    EXPECT_EQ(rows.at(0, "c").asString(), "1.50");
    EXPECT_TRUE(rows.at(1, "b").isNull());
    EXPECT_TRUE(rows.at(2, "c").isNull());
    EXPECT_EQ(rows.at(2, "d").asInt(), 7) << "columns the query does not give take their default";
}

// The where clause matches rows only if the run first resets @num to 0 and @artikalid to ''. With
// the 2 and 'x' set here, the result would be zero rows instead of 3.
TEST_F(SinhTabela, SessionVariablesAreResetBeforeEveryRun) {
    izvor->execute("set @num := 2, @artikalid := 'x'");
    TMySinhTabela sinh(*izvor, *cilj);
    sinh.postavi(ciljna.name() + ".kopija", "select a from stavke where @num=0 and @artikalid=''");
    EXPECT_EQ(sinh.izvrsiIPrenesi(), 3u);
}

// The unknown column makes the query throw db::DbError. The empty target shows that no partial
// load happened.
TEST_F(SinhTabela, FailingQueryThrowsAndLoadsNothing) {
    TMySinhTabela sinh(*izvor, *cilj);
    sinh.postavi(ciljna.name() + ".kopija", "select a, nepostojeca from stavke");
    EXPECT_THROW(sinh.izvrsiIPrenesi(), db::DbError);
    EXPECT_TRUE(cilj->query("select * from kopija").empty());
}

// izvrsi runs the statement on the source only and leaves the target empty. prikaziUpit then
// passes the configured SQL text to the prompt as its single message.
TEST_F(SinhTabela, RunsAStatementAndShowsIt) {
    TMySinhTabela sinh(*izvor, *cilj);
    sinh.postavi(ciljna.name() + ".kopija", "update stavke set b='svi'");
    sinh.izvrsi();
    EXPECT_EQ(izvor->query("select * from stavke where b='svi'").size(), 3u);
    EXPECT_TRUE(cilj->query("select * from kopija").empty());

    velmora::testing::RecordingPrompt prompt;
    sinh.prikaziUpit(prompt);
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"update stavke set b='svi'"});
}

} // namespace
