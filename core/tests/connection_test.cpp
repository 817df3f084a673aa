/*
 * Tests of the database layer: quoting, statement batches, server errors, login with a fallback
 * password, identifier checks, refusal of risky login methods, host allow-listing, the settings
 * file, transactions, named and session locks, and treating warnings as errors. Most tests reach a
 * real server through ScratchDatabase or connectToTestServer. The login tests instead point the
 * settings at FakeServer on a loopback port, let the login fail, and then search the bytes the
 * fake recorded for the user name and password. The settings-file tests work in a temporary folder
 * and put the environment variable back as they found it.
 */
#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace velmora;
using velmora::testing::ScratchDatabase;

// Quotes, backslashes, statement separators, an embedded NUL, line breaks and LIKE wildcards; the
// explicit length 8 keeps the NUL, which a plain literal would end at.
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
    // Each text is inserted through quote and read back by its new id and must match byte for
    // byte; the final count equals the list size, so no text ran a second statement that added or
    // removed rows.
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
    // Four statements give four results, the create and insert included; results[2] holds the two
    // selected rows.
    auto results = connection->executeBatch(
        "create table b(x int); insert into b values(1),(2); select x from b order by x; "
        "select count(*) as n from b");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[2].size(), 2u);
    EXPECT_EQ(results[3].at(0, "n").asInt(), 2);

    // The middle statement fails and throws; a count of 3 afterwards shows value 3 was stored and
    // value 4 never was.
    EXPECT_THROW(connection->executeBatch(
                     "insert into b values(3); insert into missing values(1); insert into b values(4)"),
                 db::DbError);
    // The connection is usable afterwards and the statement after the failure did not run.
    EXPECT_EQ(connection->query("select count(*) from b").rows()[0][0].asInt(), 3);
    // Outside a batch a second statement is not run.
    EXPECT_THROW(connection->execute("insert into b values(5); insert into b values(6)"), db::DbError);
    // Still 3: the rejected two-statement string did not run its first insert either.
    EXPECT_EQ(connection->query("select count(*) from b").rows()[0][0].asInt(), 3);
}

TEST(Connection, ErrorsCarryTheServerMessage) {
    auto connection = velmora::testing::connectToTestServer();
    try {
        connection->query("select * from no_such_database_here.t");
        FAIL() << "expected an error";
    } catch (const db::DbError& error) {
        // The message has to name the missing database and the code must be non-zero.
        EXPECT_NE(std::string(error.what()).find("no_such_database_here"), std::string::npos) << error.what();
        EXPECT_NE(error.code(), 0u);
    }
}

TEST(Connection, FallbackPasswordIsTriedOnceWhenTheFirstFails) {
    auto admin = velmora::testing::connectToTestServer();
    // "create or replace" lets the test start even if an earlier run left this user behind.
    admin->execute("create or replace user 'velmora_fb'@'localhost' identified by 'drugaLozinka1'");

    db::ConnectionSettings settings = db::ConnectionSettings::load();
    settings.user = "velmora_fb";
    // The empty password fails for this user; with no fallback set, open gives up after that one
    // attempt.
    settings.password = "";
    db::Connection connection;
    connection.setSettings(settings);
    EXPECT_THROW(connection.open(), db::DbError) << "no fallback configured: a single failing attempt";

    settings.fallbackPassword = "drugaLozinka1";
    connection.setSettings(settings);
    EXPECT_NO_THROW(connection.open());
    EXPECT_TRUE(connection.isOpen());

    // A wrong fallback fails as well, and the error text must not contain it.
    settings.fallbackPassword = "pogresna";
    connection.setSettings(settings);
    try {
        connection.open();
        FAIL() << "wrong passwords must fail";
    } catch (const db::DbError& error) {
        EXPECT_EQ(std::string(error.what()).find("pogresna"), std::string::npos)
            << "the password is never shown";
    }
    admin->execute("drop user 'velmora_fb'@'localhost'");
}

TEST(Connection, ServerNotRunningGivesAnError) {
    db::ConnectionSettings settings = db::ConnectionSettings::load();
    // An empty host makes the connection use the socket, and this path does not exist.
    settings.host = "";
    settings.socket = "/nonexistent/velmora/mysqld.sock";
    db::Connection connection;
    connection.setSettings(settings);
    EXPECT_THROW(connection.open(), db::DbError);
    EXPECT_FALSE(connection.isOpen());
}

// Plain names take letters, digits and underscores; qualified ones may also have exactly one dot;
// spaces, backticks, two dots, non-ASCII letters and the empty string fail both.
TEST(Identifiers, OnlyPlainNamesPass) {
    struct Case {
        const char* name = nullptr;
        bool plain, qualified;
    } cases[] = {
        {"prodaja_1_2012", true, true},
        {"globalna.gparametri", false, true},
        {"x`; drop", false, false},
        {"a.b.c", false, false},
        {"", false, false},
        {"ime baze", false, false},
        {"p_prodaja", true, true},
        {"čaj", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::isIdentifier(c.name), c.plain) << c.name;
        EXPECT_EQ(db::isQualifiedIdentifier(c.name), c.qualified) << c.name;
    }
    auto connection = velmora::testing::connectToTestServer();
    // useDatabase refuses a name that is not an identifier before anything is run.
    EXPECT_THROW(connection->useDatabase("x; drop database zalvo"), db::DbError);
}

// A TCP listener on 127.0.0.1 that plays a MySQL server far enough to see what a client
// sends: the greeting names a login method, optionally offers TLS, and after the client's
// answer may ask to switch to another method. Everything received is kept.
class FakeServer {
  public:
    // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
    // reads which, letting several fakes run side by side.
    FakeServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
    }
    ~FakeServer() { close(listener_); }
    unsigned port() const { return port_; }

    // Whether a client has connected that nobody accepted yet.
    bool connectionWaiting() {
        // The listener is made non-blocking only for this accept, so it answers at once instead of
        // hanging, and its flags are restored so serveOne's accept waits again.
        int flags = fcntl(listener_, F_GETFL);
        fcntl(listener_, F_SETFL, flags | O_NONBLOCK);
        int client = accept(listener_, nullptr, nullptr);
        fcntl(listener_, F_SETFL, flags);
        if (client < 0) return false;
        close(client);
        return true;
    }

    // Serves one connection on a thread; `received` holds every byte the client sent.
    void serveOne(std::string greetingMethod, std::string switchTo, bool offerTls) {
        // The strings are captured by value so they outlive the caller's arguments; wait joins the
        // thread.
        thread_ = std::thread([this, greetingMethod, switchTo, offerTls] {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // A 20-byte scramble: the first 8 bytes go right after the thread id, the remaining 12
            // near the end of the greeting.
            std::string scramble = "abcdefghijklmnopqrst";
            std::uint32_t caps =
                0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x10000 | 0x20000 | 0x80000;
            if (offerTls) caps |= 0x800;
            std::string g;
            g += '\x0a';
            g += std::string("5.5.5-10.11.99-MariaDB-fake") + '\0';
            g += std::string("\x07\x00\x00\x00", 4);
            g += scramble.substr(0, 8) + '\0';
            g += static_cast<char>(caps & 0xff);
            g += static_cast<char>((caps >> 8) & 0xff);
            g += '\x21';
            g += std::string("\x02\x00", 2);
            g += static_cast<char>((caps >> 16) & 0xff);
            g += static_cast<char>((caps >> 24) & 0xff);
            g += '\x15';
            g += std::string(10, '\0');
            g += scramble.substr(8) + '\0';
            // The greeting ends with the NUL-terminated name of the login method the client is
            // asked to use.
            g += greetingMethod + '\0';
            sendPacket(client, 0, g);
            // The client's answer (or its request for TLS).
            std::string answer = readPacket(client);
            // A switch is sent only when one is named, the client answered, and TLS was not
            // offered; sequence 2 follows the greeting (0) and the client's answer (1).
            if (!switchTo.empty() && !answer.empty() && !offerTls) {
                std::string request = "\xfe" + switchTo + '\0';
                // The switch request is 0xfe, the method name, then a dialog prompt for "dialog"
                // or the scramble for any other method.
                request += switchTo == "dialog" ? std::string("\x04Password: ") : scramble + '\0';
                sendPacket(client, 2, request);
                readPacket(client); // the answer to the switch, if the client gives one
            }
            close(client);
        });
    }
    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    std::string received;

  private:
    // The header is a 3-byte little-endian length and a sequence byte; a 300-byte payload gives
    // length bytes 44, 1, 0.
    static void sendPacket(int fd, unsigned sequence, const std::string& payload) {
        std::string packet;
        packet += static_cast<char>(payload.size() & 0xff);
        packet += static_cast<char>((payload.size() >> 8) & 0xff);
        packet += static_cast<char>((payload.size() >> 16) & 0xff);
        packet += static_cast<char>(sequence);
        packet += payload;
        if (write(fd, packet.data(), packet.size()) < 0) return;
    }
    // One packet's payload; "" when the client closed first.
    std::string readPacket(int fd) {
        std::string header = readExactly(fd, 4);
        if (header.size() < 4) return {};
        // Decodes the same 3-byte little-endian length the sender writes.
        std::size_t length = static_cast<unsigned char>(header[0]) |
                             static_cast<unsigned char>(header[1]) << 8 |
                             static_cast<unsigned char>(header[2]) << 16;
        return readExactly(fd, length);
    }
    // Loops because read may return fewer bytes than asked; a close or error ends it early with
    // what arrived. Every byte, headers included, is also added to received.
    std::string readExactly(int fd, std::size_t count) {
        std::string data;
        char buffer[4096];
        while (data.size() < count) {
            ssize_t n = read(fd, buffer, std::min(sizeof buffer, count - data.size()));
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }

    int listener_ = -1;
    unsigned port_ = 0;
    std::thread thread_;
};

// Plain TCP to the fake; the user name and password are the strings the tests search for in what
// the fake received.
db::ConnectionSettings toFake(const FakeServer& fake) {
    db::ConnectionSettings settings;
    settings.host = "127.0.0.1";
    settings.port = fake.port();
    settings.user = "velmora_tcp";
    settings.password = "Tajna-Lozinka-7Q";
    return settings;
}

// Only the start of the message is fixed; the tests compare with starts_with.
constexpr std::string_view kRefusedForSafety =
    "Prijava na server baze podataka je odbijena radi sigurnosti: server traži način prijave";

TEST(ConnectionLogin, AServerAskingForTheClearTextMethodGetsNoPassword) {
    struct Case {
        const char* name;
        const char* greeting;
        const char* switchTo;
        bool answersGreeting; // a greeting that asks for a refused method gets no answer at all
    } cases[] = {
        {"switch_to_clear_text", "mysql_native_password", "mysql_clear_password", true},
        {"clear_text_in_the_greeting", "mysql_clear_password", "", false},
        {"clear_text_greeting_then_switch", "mysql_clear_password", "mysql_clear_password", false},
        {"switch_to_dialog", "mysql_native_password", "dialog", true},
        {"switch_to_sha256_with_its_key", "mysql_native_password", "sha256_password", true},
        {"switch_to_caching_sha2", "mysql_native_password", "caching_sha2_password", true},
    };
    // A fresh fake per case, without TLS, so the switch path can run.
    for (const Case& c : cases) {
        FakeServer fake;
        fake.serveOne(c.greeting, c.switchTo, false);
        db::Connection connection;
        connection.setSettings(toFake(fake));
        try {
            connection.open();
            ADD_FAILURE() << c.name << ": the login went through";
        } catch (const db::DbError& error) {
            // Told apart from a stopped server: its own code and message.
            EXPECT_EQ(error.code(), db::unsafeLoginRefusedError) << c.name << ": " << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with(kRefusedForSafety))
                << c.name << ": " << error.what();
        }
        fake.wait();
        // The user name shows up only when the client answered the greeting; the password must
        // show up in no case.
        EXPECT_EQ(fake.received.find("velmora_tcp") != std::string::npos, c.answersGreeting) << c.name;
        EXPECT_EQ(fake.received.find("Tajna-Lozinka-7Q"), std::string::npos)
            << c.name << ": the password was sent";
    }
}

// Only the library's refusals of a login method count as refused for safety; a stopped server
// or a wrong password keep their own code and message.
TEST(ConnectionLogin, OnlyARefusedLoginMethodIsReportedAsRefusedForSafety) {
    struct Case {
        const char* name;
        unsigned code;
        std::string message;
        bool forSafety;
    } cases[] = {
        {"method_not_allowed", 5010, "Plugin dialog not allowed", true},
        {"clear_text_not_enabled", 2059, "Authentication plugin 'mysql_clear_password' cannot be loaded",
         true},
        {"another_plugin_missing", 2059, "Authentication plugin 'foo' cannot be loaded", false},
        {"server_not_running", 2002, "Can't connect to local server through socket", false},
        {"wrong_password", 1045, "Access denied for user 'x'@'localhost'", false},
    };
    for (const Case& c : cases) {
        // Codes 5010 and 2059 for mysql_clear_password become refusals with their own code and
        // message; 2059 for another plugin, and the other codes, keep the message as given.
        const db::DbError error = db::loginError(c.code, c.message);
        EXPECT_EQ(error.code() == db::unsafeLoginRefusedError, c.forSafety) << c.name;
        EXPECT_EQ(std::string(error.what()).starts_with(kRefusedForSafety), c.forSafety) << c.name;
        if (!c.forSafety) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

// The fake server does catch a password when a client hands it over: the same client
// library without our options answers the switch to the clear-text method with it.
TEST(ConnectionLogin, TheFakeServerCatchesAPasswordGivenAway) {
    FakeServer fake;
    fake.serveOne("mysql_native_password", "mysql_clear_password", false);
    // The client library is used directly with the clear-text plugin enabled, showing that the
    // fake does record a password it is handed; the connect returns null because the fake closes.
    MYSQL* handle = mysql_init(nullptr);
    my_bool yes = 1;
    mysql_optionsv(handle, MYSQL_ENABLE_CLEARTEXT_PLUGIN, &yes);
    EXPECT_EQ(mysql_real_connect(handle, "127.0.0.1", "velmora_tcp", "Tajna-Lozinka-7Q", nullptr, fake.port(),
                                 nullptr, 0),
              nullptr);
    mysql_close(handle);
    fake.wait();
    EXPECT_NE(fake.received.find("Tajna-Lozinka-7Q"), std::string::npos);
}

TEST(ConnectionLogin, TlsIsAskedForWhenOfferedAndNotRequiredOtherwise) {
    FakeServer offering;
    offering.serveOne("mysql_native_password", "", true);
    db::Connection connection;
    connection.setSettings(toFake(offering));
    EXPECT_THROW(connection.open(), db::DbError);
    offering.wait();
    // The first answer is the 32-byte TLS request with the SSL flag, before any name.
    ASSERT_GE(offering.received.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(offering.received[0]), 32u);
    EXPECT_NE(static_cast<unsigned char>(offering.received[5]) & 0x08, 0) << "CLIENT_SSL in the request";
    EXPECT_EQ(offering.received.find("velmora_tcp"), std::string::npos) << "no name before TLS";

    // A fake without TLS gets the user name, so TLS is asked for only when offered.
    FakeServer plain;
    plain.serveOne("mysql_native_password", "", false);
    connection.setSettings(toFake(plain));
    EXPECT_THROW(connection.open(), db::DbError);
    plain.wait();
    EXPECT_NE(plain.received.find("velmora_tcp"), std::string::npos)
        << "a server without TLS is still answered";
}

// A stored host is reached only when it is the configured host or is in allowedHosts; otherwise
// forHost fills refusal and open fails without connecting.
TEST(ConnectionHosts, AStoredHostIsReachedOnlyWhenTheSettingsAllowIt) {
    struct Case {
        const char* name;
        std::string configuredHost;
        std::vector<std::string> allowed;
        std::string stored;
        bool reached;
    } cases[] = {
        {"stored_host_with_socket_default", "", {}, "127.0.0.1", false},
        {"another_host_than_the_configured", "10.0.0.7", {}, "127.0.0.1", false},
        {"listed_in_allowed_hosts", "", {"db.example.org", "127.0.0.1"}, "127.0.0.1", true},
        {"the_configured_server_itself", "127.0.0.1", {}, "127.0.0.1", true},
    };
    for (const Case& c : cases) {
        FakeServer fake;
        db::ConnectionSettings settings;
        // The socket does not exist, so only a TCP attempt at the fake could reach anything.
        settings.socket = "/nonexistent/mysqld.sock";
        settings.port = fake.port();
        settings.host = c.configuredHost;
        settings.allowedHosts = c.allowed;
        db::ConnectionSettings target = settings.forHost(c.stored);
        EXPECT_EQ(target.refusal.empty(), c.reached) << c.name;
        // Without serveOne nobody accepts, so any connection attempt would sit in the backlog
        // where connectionWaiting would find it.
        if (c.reached) fake.serveOne("mysql_native_password", "", false);
        db::Connection connection;
        connection.setSettings(target);
        try {
            connection.open();
            FAIL() << c.name << ": the fake server lets nobody in";
        } catch (const db::DbError& error) {
            if (!c.reached) {
                EXPECT_EQ(error.code(), db::hostNotAllowedError) << c.name;
                EXPECT_NE(
                    std::string(error.what()).find("\"127.0.0.1\" naveden u podacima nije među dozvoljenim"),
                    std::string::npos)
                    << error.what();
                EXPECT_NE(std::string(error.what()).find("allowed_hosts"), std::string::npos);
            }
        }
        fake.wait();
        if (c.reached) {
            EXPECT_FALSE(fake.received.empty()) << c.name << ": the allowed server was reached";
        } else {
            EXPECT_FALSE(fake.connectionWaiting()) << c.name << ": no connection was even attempted";
        }
    }
    // "localhost" and an empty host stand for the configured server.
    db::ConnectionSettings configured;
    for (const char* stored : {"", "localhost"})
        EXPECT_TRUE(configured.forHost(stored).refusal.empty()) << stored;
}

TEST(ConnectionSettingsFile, AllowedHostsAndTheTcpAccountAreRead) {
    char pattern[] = "/tmp/vcs.XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    std::filesystem::path file = folder / "connection.conf";
    // Commas and semicolons both separate, spaces are trimmed and names lowercased, and forHost
    // matches "SRV-prodaja" regardless of case.
    db::writeSetting(file, "allowed_hosts", "Srv-Prodaja, 10.0.0.5;kasa");
    db::writeSetting(file, "tcp_user", "velmora_tcp");
    db::writeSetting(file, "tcp_password", "abc");
    // Writing a key twice keeps the last value.
    db::writeSetting(file, "tcp_password", "def");
    db::ConnectionSettings settings = db::ConnectionSettings::loadFrom(file);
    EXPECT_EQ(settings.allowedHosts, (std::vector<std::string>{"srv-prodaja", "10.0.0.5", "kasa"}));
    EXPECT_TRUE(settings.forHost("SRV-prodaja").refusal.empty());
    EXPECT_EQ(settings.tcpPassword, "def");
    // The written file is readable and writable by its owner only.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Over the socket the operating-system user logs in without a password; over TCP the own account.
    EXPECT_EQ(settings.loginUser(), db::operatingSystemUser());
    EXPECT_EQ(settings.loginPassword(), "");
    settings.host = "127.0.0.1";
    EXPECT_EQ(settings.loginUser(), "velmora_tcp");
    EXPECT_EQ(settings.loginPassword(), "def");
    // A value containing a line break is refused, since it would add another setting line such as
    // "host = evil".
    EXPECT_THROW(db::writeSetting(file, "tcp_password", "a\nhost = evil"), std::invalid_argument);
    std::filesystem::remove_all(folder);
}

// The global database is a setting of connection.conf, which the environment overrides; the
// test main points every test executable at its own.
TEST(ConnectionSettingsFile, TheGlobalDatabaseIsASettingTheEnvironmentOverrides) {
    char pattern[] = "/tmp/vcs.XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    std::filesystem::path file = folder / "connection.conf";
    // The variable's current value is saved and written back at the end so the rest of the
    // executable keeps its own global database.
    const std::string own =
        std::getenv("VELMORA_GLOBAL_DATABASE") ? std::getenv("VELMORA_GLOBAL_DATABASE") : "";
    unsetenv("VELMORA_GLOBAL_DATABASE");
    // With no setting and no environment variable the default is "zalvo"; the file setting comes
    // next, and the environment overrides both.
    EXPECT_EQ(db::ConnectionSettings::loadFrom(file).globalDatabase, "zalvo") << "the default";
    db::writeSetting(file, "global_database", "firme_centrala");
    EXPECT_EQ(db::ConnectionSettings::loadFrom(file).globalDatabase, "firme_centrala");
    setenv("VELMORA_GLOBAL_DATABASE", "iz_okruzenja", 1);
    EXPECT_EQ(db::ConnectionSettings::loadFrom(file).globalDatabase, "iz_okruzenja");
    setenv("VELMORA_GLOBAL_DATABASE", own.c_str(), 1);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(globalDatabase(), "tg_connection_test");
    EXPECT_EQ(globalTable("firma"), "tg_connection_test.firma");
}

} // namespace

namespace {

// Counts through the given connection, so another session shows only what is committed.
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
    // The second statement throws; unwinding ends the transaction and also undoes the delete that
    // had already run.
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
        // With wait 0 the other session's attempt fails at once and throws, while the holding
        // session may take the same lock again.
        EXPECT_THROW(db::NamedLock(*second, name, 0), db::DbError);
        db::NamedLock again(*first, name, 0); // the holder's session may take it again
    }
    { db::NamedLock afterRelease(*second, name, 0); }
    {
        auto dying = velmora::testing::connectToTestServer();
        auto lock = std::make_unique<db::NamedLock>(*dying, name, 5);
        EXPECT_THROW(db::NamedLock(*second, name, 0), db::DbError);
        // Closing the holder's session frees the lock, so waiting up to 5 seconds succeeds; the
        // lock object is destroyed only afterwards.
        dying->close(); // as when the program dies: the lock goes with the session
        db::NamedLock afterDeath(*second, name, 5);
        lock.reset(); // releasing on a closed connection is harmless
    }
}

// A session lock without an owning object: refused while another session holds it, also after
// waiting for it; the holder may take it again; released, it is the other session's.
TEST(NamedLock, SessionLocksWaitTheirTimeAndAreKeptUntilReleased) {
    auto first = velmora::testing::connectToTestServer();
    auto second = velmora::testing::connectToTestServer();
    const std::string name = "velmora-test-session-lock-" + std::to_string(::getpid());
    // The first session takes the lock twice, so two releases are needed before the second
    // session, waiting or not, can get it.
    ASSERT_TRUE(db::takeSessionLock(*first, name));
    EXPECT_TRUE(db::takeSessionLock(*first, name, 1));
    EXPECT_FALSE(db::takeSessionLock(*second, name));
    EXPECT_FALSE(db::takeSessionLock(*second, name, 1));
    EXPECT_TRUE(db::sessionLockInUseElsewhere(*second, name));
    db::releaseSessionLock(*first, name);
    EXPECT_FALSE(db::takeSessionLock(*second, name)) << "taken twice, released once";
    db::releaseSessionLock(*first, name);
    EXPECT_TRUE(db::takeSessionLock(*second, name, 1));
    db::releaseSessionLock(*second, name);
}

TEST(NamedLock, LongNamesAreShortenedButStayApart) {
    auto first = velmora::testing::connectToTestServer();
    auto second = velmora::testing::connectToTestServer();
    // Names over 64 characters are shortened; these two differ only in their last character yet
    // get different names, while the same long name still collides.
    const std::string stem = "velmora-" + std::to_string(::getpid()) + "-" + std::string(80, 'x');
    db::NamedLock a(*first, stem + "a", 0);
    EXPECT_LE(a.name().size(), 64u);
    db::NamedLock b(*second, stem + "b", 0); // another name: not blocked by the first
    EXPECT_NE(a.name(), b.name());
    EXPECT_THROW(db::NamedLock(*second, stem + "a", 0), db::DbError);
}

} // namespace

namespace {

// The connection's lenient sql_mode clips a number to its column with a warning; while
// warnings are errors the statement fails and its transaction rolls back, and afterwards the
// lenient mode is as it was.
TEST(Connection, WarningsAreErrorsOnlyWhileAskedFor) {
    ScratchDatabase scratch("warn");
    auto connection = scratch.connect();
    // double(10,2) holds at most 99999999.99, so 1000000000 needs clipping.
    connection->execute("create table t(id int primary key, iznos double(10,2)) engine=InnoDB");
    {
        db::Transaction transaction(*connection);
        // The guard is destroyed before the transaction, restoring the lenient mode, and then the
        // uncommitted transaction rolls back.
        db::WarningsAsErrors strict(*connection);
        try {
            connection->execute("insert into t values(1, 1000000000)");
            ADD_FAILURE() << "a clipped value was stored";
        } catch (const db::DbError& error) {
            // Error 1264 with the column name in the message.
            EXPECT_EQ(error.code(), 1264u);
            EXPECT_NE(std::string(error.what()).find("iznos"), std::string::npos) << error.what();
        }
        // A value that fits is stored without error while the guard is active.
        connection->execute("insert into t values(2, 12.5)"); // no warning, no error
    }
    EXPECT_FALSE(connection->warningsAreErrors());
    // Zero rows: the uncommitted transaction rolled back the fitting insert as well.
    EXPECT_EQ(connection->query("select count(*) from t").rows()[0][0].asInt(), 0) << "rolled back";
    connection->execute("insert into t values(3, 1000000000)");
    // Outside the guard the same value is stored clipped to 99999999.99 with only a warning.
    EXPECT_DOUBLE_EQ(connection->query("select iznos from t").rows()[0][0].asDouble(), 99999999.99)
        << "outside the guard the lenient mode clips as before";
}

} // namespace
