#include "core/tests/test_database.h"

#include "core/db/connection_settings.h"
#include "core/db/error.h"
#include "core/global_tables.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velmora::testing {

namespace {

const std::string& defaultGlobalDatabase() {
    static const std::string name = db::ConnectionSettings{}.globalDatabase;
    return name;
}

// Fails the run when the default global database exists on the test server at its end:
// some code or test of this run reached it instead of its own. Without a test server (a
// test executable started by hand, without the test command) there is nothing to look at.
class DefaultGlobalDatabaseUntouched : public ::testing::Environment {
  public:
    void TearDown() override {
        std::unique_ptr<db::Connection> server;
        try {
            server = connectToTestServer();
        } catch (const db::DbError&) {
            return;
        }
        EXPECT_TRUE(server
                        ->query("select schema_name from information_schema.schemata where schema_name=" +
                                server->quote(defaultGlobalDatabase()))
                        .empty())
            << "the default global database \"" << defaultGlobalDatabase()
            << "\" exists on the test server; tests must use only their own (" << globalDatabase() << ")";
    }
};

} // namespace

std::unique_ptr<db::Connection> connectToTestServer(const std::string& database) {
    if (database == defaultGlobalDatabase()) {
        ADD_FAILURE() << "a test connected to the default global database \"" << database << "\"";
        throw db::DbError(0, "Testovi ne koriste globalnu bazu " + database);
    }
    auto connection = std::make_unique<db::Connection>();
    connection->setSettings(db::ConnectionSettings::load());
    connection->setDatabase(database);
    connection->open();
    return connection;
}

std::string executableTag(std::string_view executablePath) {
    std::string_view name = executablePath.substr(executablePath.find_last_of('/') + 1);
    std::string tag;
    for (char c : name.substr(0, 48))
        tag += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return tag.empty() ? std::string("test") : tag;
}

void useOwnDatabases(std::string_view executablePath) {
    const std::string tag = executableTag(executablePath);
    setenv("VELMORA_GLOBAL_DATABASE", ("tg_" + tag).c_str(), 1);
    setenv("VELMORA_WORKING_DATABASE", ("tw_" + tag).c_str(), 1);
    if (globalDatabase() == defaultGlobalDatabase()) {
        std::fprintf(stderr, "The tests would use the default global database %s; stopped.\n",
                     globalDatabase().c_str());
        std::exit(2);
    }
    ::testing::AddGlobalTestEnvironment(new DefaultGlobalDatabaseUntouched);
}

ScratchDatabase::ScratchDatabase(const std::string& label) {
    static std::atomic<int> counter{0};
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + label;
    connectToTestServer()->execute("create database `" + name_ + "` character set utf8");
}

ScratchDatabase::~ScratchDatabase() {
    try {
        auto server = connectToTestServer();
        // And the databases named after it, such as a company's working database made from a
        // scratch working database.
        const db::ResultSet named =
            server->query("select schema_name as s from information_schema.schemata where schema_name like " +
                          server->likePrefix(name_ + "_"));
        for (std::size_t r = 0; r < named.size(); ++r)
            server->execute("drop database if exists `" + named.at(r, "s").asString() + "`");
        server->execute("drop database if exists `" + name_ + "`");
    } catch (...) {
        // The server may already be gone at the end of a failed run; nothing to clean then.
    }
}

} // namespace velmora::testing
