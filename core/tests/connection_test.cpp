#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

using namespace velmora;
using velmora::testing::ScratchDatabase;

const std::vector<std::string> awkwardTexts = {
    "Čević Ćazim, Đurđa Šoštarić, Žepče",
    "O'Hara \"Trade\"",
    "back\\slash \\\" and \\",
    "x\"); drop table t; --",
    "'; delete from t where '1'='1",
    std::string("nul\0byte", 8),
    "line\nbreak\r\n\tand tab",
    "100% _like_ pattern",
};

TEST(Connection, AwkwardTextSurvivesQuotingAndRunsNothing) {
    ScratchDatabase scratch;
    auto connection = scratch.connect();
    connection->execute("create table t(id int primary key auto_increment, txt varchar(200)) charset utf8");
    for (const std::string& text : awkwardTexts) {
        connection->execute("insert into t(txt) values(" + connection->quote(text) + ")");
        auto id = connection->lastInsertId();
        db::ResultSet back = connection->query("select txt from t where id=" + std::to_string(id));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back.at(0, "txt").asString(), text);
    }
    EXPECT_EQ(connection->query("select count(*) from t").rows()[0][0].asInt(),
              static_cast<std::int64_t>(awkwardTexts.size()));
}

TEST(Connection, BatchReadsEveryResultAndStopsAtTheFirstError) {
    ScratchDatabase scratch;
    auto connection = scratch.connect();
    auto results = connection->executeBatch("create table b(x int); insert into b values(1),(2); select x from b order by x; "
                                            "select count(*) as n from b");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[2].size(), 2u);
    EXPECT_EQ(results[3].at(0, "n").asInt(), 2);

    EXPECT_THROW(connection->executeBatch("insert into b values(3); insert into missing values(1); insert into b values(4)"),
                 db::DbError);
    // The connection is usable afterwards and the statement after the failure did not run.
    EXPECT_EQ(connection->query("select count(*) from b").rows()[0][0].asInt(), 3);
    // Outside a batch a second statement is not run.
    EXPECT_THROW(connection->execute("insert into b values(5); insert into b values(6)"), db::DbError);
    EXPECT_EQ(connection->query("select count(*) from b").rows()[0][0].asInt(), 3);
}

TEST(Connection, ErrorsCarryTheServerMessage) {
    auto connection = velmora::testing::connectToTestServer();
    try {
        connection->query("select * from no_such_database_here.t");
        FAIL() << "expected an error";
    } catch (const db::DbError& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_database_here"), std::string::npos) << error.what();
        EXPECT_NE(error.code(), 0u);
    }
}

TEST(Connection, FallbackPasswordIsTriedOnceWhenTheFirstFails) {
    auto admin = velmora::testing::connectToTestServer();
    admin->execute("create or replace user 'velmora_fb'@'localhost' identified by 'drugaLozinka1'");

    db::ConnectionSettings settings = db::ConnectionSettings::load();
    settings.user = "velmora_fb";
    settings.password = "";
    db::Connection connection;
    connection.setSettings(settings);
    EXPECT_THROW(connection.open(), db::DbError) << "no fallback configured: a single failing attempt";

    settings.fallbackPassword = "drugaLozinka1";
    connection.setSettings(settings);
    EXPECT_NO_THROW(connection.open());
    EXPECT_TRUE(connection.isOpen());

    settings.fallbackPassword = "pogresna";
    connection.setSettings(settings);
    try {
        connection.open();
        FAIL() << "wrong passwords must fail";
    } catch (const db::DbError& error) {
        EXPECT_EQ(std::string(error.what()).find("pogresna"), std::string::npos) << "the password is never shown";
    }
    admin->execute("drop user 'velmora_fb'@'localhost'");
}

TEST(Connection, ServerNotRunningGivesAnError) {
    db::ConnectionSettings settings = db::ConnectionSettings::load();
    settings.host = "";
    settings.socket = "/nonexistent/velmora/mysqld.sock";
    db::Connection connection;
    connection.setSettings(settings);
    EXPECT_THROW(connection.open(), db::DbError);
    EXPECT_FALSE(connection.isOpen());
}

TEST(Identifiers, OnlyPlainNamesPass) {
    struct Case {
        const char* name;
        bool plain, qualified;
    } cases[] = {
        {"prodaja_1_2012", true, true},  {"zalvo.gparametri", false, true}, {"x`; drop", false, false},
        {"a.b.c", false, false},         {"", false, false},                {"ime baze", false, false},
        {"p_prodaja", true, true},       {"čaj", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::isIdentifier(c.name), c.plain) << c.name;
        EXPECT_EQ(db::isQualifiedIdentifier(c.name), c.qualified) << c.name;
    }
    auto connection = velmora::testing::connectToTestServer();
    EXPECT_THROW(connection->useDatabase("x; drop database zalvo"), db::DbError);
}

} // namespace

namespace {

std::int64_t rowsOf(velmora::db::Connection& connection, const std::string& table) {
    return connection.query("select count(*) from " + table).rows()[0][0].asInt();
}

TEST(Transaction, CommitKeepsAndEveryOtherEndRollsBack) {
    ScratchDatabase scratch;
    auto connection = scratch.connect();
    auto other = scratch.connect();
    connection->execute("create table t(id int primary key) engine=InnoDB");
    {
        db::Transaction transaction(*connection);
        connection->execute("insert into t values(1)");
        EXPECT_EQ(rowsOf(*other, "t"), 0) << "another session does not see the uncommitted row";
        transaction.commit();
    }
    EXPECT_EQ(rowsOf(*other, "t"), 1);
    { // ended without commit
        db::Transaction transaction(*connection);
        connection->execute("insert into t values(2)");
    }
    EXPECT_EQ(rowsOf(*connection, "t"), 1);
    try { // ended by an exception between two statements
        db::Transaction transaction(*connection);
        connection->execute("delete from t");
        connection->execute("insert into t values(1),(1)"); // duplicate key
        transaction.commit();
        FAIL() << "expected a duplicate key";
    } catch (const db::DbError&) {
    }
    EXPECT_EQ(rowsOf(*other, "t"), 1) << "the delete before the failing insert is undone";
    { // a session that ends takes its transaction with it
        auto dying = scratch.connect();
        db::Transaction transaction(*dying);
        dying->execute("delete from t");
        dying->close();
    }
    EXPECT_EQ(rowsOf(*other, "t"), 1);
}

TEST(NamedLock, HeldUntilReleasedOrTheSessionEnds) {
    auto first = velmora::testing::connectToTestServer();
    auto second = velmora::testing::connectToTestServer();
    const std::string name = "velmora-test-lock-" + std::to_string(::getpid());
    {
        db::NamedLock held(*first, name, 5);
        EXPECT_THROW(db::NamedLock(*second, name, 0), db::DbError);
        db::NamedLock again(*first, name, 0); // the holder's session may take it again
    }
    { db::NamedLock afterRelease(*second, name, 0); }
    {
        auto dying = velmora::testing::connectToTestServer();
        auto lock = std::make_unique<db::NamedLock>(*dying, name, 5);
        EXPECT_THROW(db::NamedLock(*second, name, 0), db::DbError);
        dying->close(); // as when the program dies: the lock goes with the session
        db::NamedLock afterDeath(*second, name, 5);
        lock.reset(); // releasing on a closed connection is harmless
    }
}

TEST(NamedLock, LongNamesAreShortenedButStayApart) {
    auto first = velmora::testing::connectToTestServer();
    auto second = velmora::testing::connectToTestServer();
    const std::string stem = "velmora-" + std::to_string(::getpid()) + "-" + std::string(80, 'x');
    db::NamedLock a(*first, stem + "a", 0);
    EXPECT_LE(a.name().size(), 64u);
    db::NamedLock b(*second, stem + "b", 0); // another name: not blocked by the first
    EXPECT_NE(a.name(), b.name());
    EXPECT_THROW(db::NamedLock(*second, stem + "a", 0), db::DbError);
}

} // namespace
