// The private server is private: folder modes, accounts, the TCP account, file import and
// export, other local users, and `stop` signalling only our own server.

#include "core/db/connection.h"
#include "core/paths.h"
#include "core/private_server.h"
#include "core/tests/other_user.h"
#include "core/tests/test_database.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
namespace fs = std::filesystem;

// mkdtemp makes the folder with mode 0700; tests that need another mode chmod it afterwards.
fs::path temporaryFolder() {
    char pattern[] = "/tmp/vps.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp");
    return made;
}

// Only the permission bits, including setuid, setgid and sticky, are kept; a failed stat leaves
// info zeroed and gives 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Whether the process runs (a process that ended and waits to be reaped does not).
bool alive(long pid) {
    // The state letter follows the closing parenthesis of the command name and one blank; rfind is
    // used because the name itself may contain parentheses, and Z marks a zombie.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    auto end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

// Binding to port 0 makes the kernel pick an unused loopback port, read back with getsockname; the
// socket is closed at once, so the port is only likely to stay free.
unsigned freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// The accounts that can be entered with an empty password (locked accounts and roles
// cannot be entered at all): any login method of theirs that checks a password against an
// empty one.
std::vector<std::string> emptyPasswordAccounts(db::Connection& connection) {
    // Lists each unlocked account that is not a role, with the number of entries in its auth_or
    // list of alternative login methods.
    db::ResultSet rows = connection.query(
        "select user, host, ifnull(json_length(priv, '$.auth_or'), 0) as alternatives from mysql.global_priv "
        "where ifnull(json_extract(priv, '$.account_locked'), 'false') <> 'true' "
        "and ifnull(json_extract(priv, '$.is_role'), 'false') <> 'true'");
    std::vector<std::string> found;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string where =
            " from mysql.global_priv where user=" + connection.quote(rows.at(r, "user").asString()) +
            " and host=" + connection.quote(rows.at(r, "host").asString());
        // $ is the main method and $.auth_or[i] each alternative; every one is checked on its own.
        std::vector<std::string> paths = {"$"};
        for (long i = 0; i < rows.at(r, "alternatives").asInt(); ++i)
            paths.push_back("$.auth_or[" + std::to_string(i) + "]");
        for (const std::string& path : paths) {
            db::ResultSet method = connection.query("select json_value(priv, '" + path +
                                                    ".plugin') as plugin, " + "ifnull(json_value(priv, '" +
                                                    path + ".authentication_string'), '') as secret" + where);
            // A null plugin is skipped only in an alternative; at $ it goes on to the check below,
            // where an empty plugin name counts like mysql_native_password.
            if (method.at(0, "plugin").isNull() && path != "$") continue; // the place of the main method
            const std::string plugin = method.at(0, "plugin").asString();
            // An account is listed when a password method (unnamed, native or old) has an empty
            // secret; other plugins, unix_socket among them, are not listed whatever their secret.
            if ((plugin.empty() || plugin == "mysql_native_password" || plugin == "mysql_old_password") &&
                method.at(0, "secret").asString().empty())
                found.push_back(rows.at(r, "user").asString() + "@" + rows.at(r, "host").asString() + " (" +
                                plugin + ")");
        }
    }
    return found;
}

// Uses the server's Unix socket with default settings; the tests act through it as the server's
// administrator.
std::unique_ptr<db::Connection> overSocket(const PrivateServer& server) {
    db::ConnectionSettings settings;
    settings.socket = server.socketPath().string();
    auto connection = std::make_unique<db::Connection>();
    connection->setSettings(settings);
    connection->open();
    return connection;
}

db::ConnectionSettings overTcp(unsigned port, const std::string& user, const std::string& password) {
    db::ConnectionSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.user = user;
    settings.password = password;
    return settings;
}

// A server installed the way earlier versions did (every root account and the anonymous
// accounts without a password, folders open to everyone), then started by today's code
// with a TCP port.
class OlderInstallation : public ::testing::Test {
  protected:
    // Builds the old installation once for the whole suite: home and server folders at 0755, a
    // connection.conf at 0644 naming p_prodaja, and a data folder from mariadb-install-db with
    // normal root authentication and no test database. It then starts it with today's code on a
    // free port, keeping the report of what that first start changed.
    static void SetUpTestSuite() {
        home = temporaryFolder();
        chmod(home.c_str(), 0755);
        fs::create_directory(home / "server");
        chmod((home / "server").c_str(), 0755);
        std::ofstream(home / "connection.conf") << "working_database = p_prodaja\n";
        chmod((home / "connection.conf").c_str(), 0644);
        const std::string install =
            "mariadb-install-db --no-defaults --datadir=" + (home / "server" / "data").string() +
            " --auth-root-authentication-method=normal --skip-test-db --user=" + db::operatingSystemUser() +
            " > " + (home / "install.log").string() + " 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << install;
        port = freePort();
        server = new PrivateServer(home / "server");
        report = new PrivateServer::StartReport(server->start(port));
    }
    static void TearDownTestSuite() {
        if (server) {
            // The pid is read before stop so the process can be checked as gone afterwards; a
            // second stop must then report NotRunning.
            long pid = server->runningPid();
            EXPECT_EQ(server->stop(), PrivateServer::StopOutcome::Stopped);
            EXPECT_TRUE(pid != 0 && !alive(pid)) << "the server process is gone";
            EXPECT_EQ(server->stop(), PrivateServer::StopOutcome::NotRunning);
        }
        delete server;
        delete report;
        server = nullptr;
        report = nullptr;
        fs::remove_all(home);
    }

    static inline fs::path home;
    static inline unsigned port = 0;
    static inline PrivateServer* server = nullptr;
    static inline PrivateServer::StartReport* report = nullptr;
};

TEST_F(OlderInstallation, FoldersAndSettingsAreClosedToOthersWithAMessage) {
    ASSERT_TRUE(report->started);
    // Each folder must end closed to group and others, the settings file readable only by its
    // owner, and each change must be announced in report->changes.
    EXPECT_EQ(modeOf(home), 0700u);
    EXPECT_EQ(modeOf(home / "server"), 0700u);
    EXPECT_EQ(modeOf(home / "connection.conf"), 0600u);
    EXPECT_EQ(modeOf(server->fileFolder()), 0700u);
    EXPECT_TRUE(contains(report->changes, "Folder podataka " + home.string()))
        << ::testing::PrintToString(report->changes);
    EXPECT_TRUE(contains(report->changes, "Folder servera " + (home / "server").string()));
    EXPECT_TRUE(contains(report->changes, "connection.conf sada čita samo vlasnik"));
    EXPECT_TRUE(contains(report->changes, "'root'@'127.0.0.1' bez lozinke je uklonjen"));
    EXPECT_TRUE(contains(report->changes, "root servera se sada prijavljuje samo preko socketa"));
}

TEST_F(OlderInstallation, NoAccountHasAnEmptyPasswordAndRootUsesTheSocket) {
    auto admin = overSocket(*server);
    // Over the socket as the operating system user, the way root now logs in through unix_socket,
    // no account may accept an empty password.
    EXPECT_EQ(emptyPasswordAccounts(*admin), std::vector<std::string>{});
    db::ResultSet root = admin->query("select json_value(priv, '$.plugin') as plugin from mysql.global_priv "
                                      "where user='root' and host='localhost'");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root.at(0, "plugin").asString(), "unix_socket");
    EXPECT_EQ(admin->query("select current_user()").rows()[0][0].asString(),
              db::operatingSystemUser() + "@localhost");
    // The locked owner of the system views stays: without it mysql.user cannot be read.
    EXPECT_EQ(admin
                  ->query("select json_extract(priv, '$.account_locked') from mysql.global_priv "
                          "where user='mariadb.sys'")
                  .rows()
                  .at(0)[0]
                  .asString(),
              "true");
    EXPECT_NO_THROW(admin->query("select user from mysql.user"));
    // The same holds for the server the test command started with today's code.
    auto testServer = velmora::testing::connectToTestServer();
    EXPECT_EQ(emptyPasswordAccounts(*testServer), std::vector<std::string>{});
    EXPECT_NO_THROW(testServer->query("select user from mysql.user"));
}

TEST_F(OlderInstallation, TcpUsesItsOwnAccountWithARandomPasswordNeverRoot) {
    // The file as written, without the test main's own working database in the environment.
    const char* working = std::getenv("VELMORA_WORKING_DATABASE");
    const std::string ownWorking = working ? working : "";
    unsetenv("VELMORA_WORKING_DATABASE");
    db::ConnectionSettings stored = db::ConnectionSettings::loadFrom(home / "connection.conf");
    setenv("VELMORA_WORKING_DATABASE", ownWorking.c_str(), 1);
    EXPECT_EQ(stored.tcpUser, PrivateServer::tcpUser);
    // The first start wrote a 48-character password for the TCP account into connection.conf and
    // kept working_database as it was.
    EXPECT_EQ(stored.tcpPassword.size(), 48u);
    EXPECT_EQ(stored.workingDatabase, "p_prodaja") << "the other settings stay";

    db::ConnectionSettings tcp = stored;
    tcp.host = "127.0.0.1";
    tcp.port = port;
    db::Connection connection;
    connection.setSettings(tcp);
    ASSERT_NO_THROW(connection.open());
    EXPECT_EQ(connection.query("select current_user()").rows()[0][0].asString(), "velmora_tcp@127.0.0.1");

    // Every guessable account, velmora_tcp included, must be refused over TCP with an empty
    // password.
    for (const char* user : {"root", "", "velmora_tcp", "nobody"}) {
        db::Connection guess;
        guess.setSettings(overTcp(port, user, ""));
        EXPECT_THROW(guess.open(), db::DbError) << user << " with an empty password";
    }
    // A second start on the same port changes nothing and keeps the password.
    PrivateServer::StartReport again = server->start(port);
    EXPECT_FALSE(again.started);
    EXPECT_EQ(again.changes, std::vector<std::string>{});
    EXPECT_EQ(db::ConnectionSettings::loadFrom(home / "connection.conf").tcpPassword, stored.tcpPassword);
    // Another port on the running server is refused with the reason.
    try {
        server->start(port + 1);
        FAIL() << "another port must be refused";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Server već radi na TCP portu " + std::to_string(port)),
                  std::string::npos)
            << error.what();
    }
}

// The TCP account may use the program's databases only; whatever it held before (an older
// version granted it everything on *.*, or the account granted itself more) is gone after a
// restart, so it can never make itself root through mysql.global_priv.
TEST_F(OlderInstallation, TheTcpAccountIsResetAtEveryStartAndReachesOnlyTheProgramsDatabases) {
    auto admin = overSocket(*server);
    // Grants everything with grant option on both loopback hosts, then restarts; start must reset
    // the account so that the statements below are refused.
    for (const char* host : {"127.0.0.1", "::1"})
        admin->execute(std::string("grant all privileges on *.* to 'velmora_tcp'@'") + host +
                       "' with grant option");
    admin.reset();
    ASSERT_EQ(server->stop(), PrivateServer::StopOutcome::Stopped);
    ASSERT_TRUE(server->start(port).started);

    const db::ConnectionSettings stored = db::ConnectionSettings::loadFrom(home / "connection.conf");
    db::ConnectionSettings tcp = stored;
    tcp.host = "127.0.0.1";
    tcp.port = port;
    db::Connection connection;
    connection.setSettings(tcp);
    ASSERT_NO_THROW(connection.open());
    // Writing or reading mysql.global_priv, granting, creating accounts and creating a database
    // outside the program's names must each fail with DbError.
    const std::string refused[] = {
        "update mysql.global_priv set priv=priv where 0",
        "select 1 from mysql.global_priv limit 1",
        "grant all privileges on *.* to 'velmora_tcp'@'127.0.0.1'",
        "create user 'drugi'@'127.0.0.1' identified by 'lozinka'",
        "create database drugi_podaci",
    };
    for (const std::string& statement : refused)
        EXPECT_THROW(connection.execute(statement), db::DbError) << statement;
    // The global and working databases from the settings, prodaja_number_year names and materijal
    // are allowed, down to create, insert and drop.
    const std::string allowed[] = {
        "create database if not exists " + stored.globalDatabase,
        "create table if not exists " + stored.globalDatabase + ".probna(id int)",
        "create database if not exists " + stored.workingDatabase,
        "create database prodaja_990_2026",
        "create table prodaja_990_2026.stavka(id int)",
        "insert into prodaja_990_2026.stavka values(1)",
        "drop database prodaja_990_2026",
        "create database if not exists materijal",
    };
    for (const std::string& statement : allowed)
        EXPECT_NO_THROW(connection.execute(statement)) << statement;
}

TEST_F(OlderInstallation, TheServerReadsAndWritesNoFiles) {
    auto admin = overSocket(*server);
    // secure_file_priv must point at fileFolder (compared with a trailing slash) and local_infile
    // must be off.
    db::ResultSet settings = admin->query("select @@secure_file_priv as folder, @@local_infile as local");
    EXPECT_EQ(fs::path(settings.at(0, "folder").asString()), server->fileFolder() / "");
    EXPECT_EQ(settings.at(0, "local").asInt(), 0);
    // load_file outside that folder gives null, into outfile to the home folder throws and writes
    // nothing, and the file folder stays empty.
    EXPECT_TRUE(admin->query("select load_file('/etc/passwd')").rows()[0][0].isNull());
    const fs::path outside = home / "written-by-the-server.txt";
    EXPECT_THROW(admin->execute("select 1 into outfile " + admin->quote(outside.string())), db::DbError);
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::is_empty(server->fileFolder()));
}

TEST_F(OlderInstallation, AnotherLocalUserCannotConnectOrReadTheFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become another user (nobody) for this check";
    const fs::path testHome = dataFolder();
    const fs::path socketFile = server->socketPath();
    const unsigned tcpPort = port;
    // The lambda runs in the child once it has become nobody; it collects every access that worked
    // and returns ok when there is none.
    std::string found = velmora::testing::asUser("nobody", [&] {
        std::string faults;
        for (const fs::path& folder : {home, home / "server", home / "server" / "data", testHome}) {
            if (DIR* listing = opendir(folder.c_str())) {
                closedir(listing);
                faults += "could list " + folder.string() + "; ";
            }
        }
        for (const fs::path& file : {home / "connection.conf", home / "server" / "server.log"})
            if (int fd = open(file.c_str(), O_RDONLY); fd >= 0) {
                close(fd);
                faults += "could read " + file.string() + "; ";
            }
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is zeroed and at most its size minus one bytes are copied, so the path always
        // ends with a zero byte.
        socketFile.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            faults += "socket connect; ";
        close(fd);
        // TCP logins as root, anonymous, nobody and velmora_tcp with empty passwords must each be
        // refused; any success is recorded.
        for (const char* user : {"root", "", "nobody", "velmora_tcp"}) {
            db::Connection guess;
            guess.setSettings(overTcp(tcpPort, user, ""));
            try {
                guess.open();
                faults += std::string("TCP login as '") + user + "'; ";
            } catch (const db::DbError&) {
            }
        }
        return faults.empty() ? std::string("ok") : faults;
    });
    EXPECT_EQ(found, "ok");
}

TEST(PrivateServerFolder, AFolderOthersCanEnterIsRefusedWithTheFix) {
    // Each mode lets group or others enter the folder; start must throw with a message naming
    // chmod 700 on it, create no server folder and leave the mode untouched.
    for (mode_t mode : {mode_t{0755}, mode_t{0711}, mode_t{0750}, mode_t{0701}, mode_t{0770}}) {
        fs::path home = temporaryFolder();
        chmod(home.c_str(), mode);
        PrivateServer server(home / "server");
        try {
            server.start();
            FAIL() << std::oct << mode << ": the start must be refused";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("chmod 700 " + home.string()), std::string::npos)
                << error.what();
        }
        EXPECT_FALSE(fs::exists(home / "server")) << std::oct << mode;
        EXPECT_EQ(modeOf(home), mode) << "a folder that is not an installation of ours is left as it is";
        fs::remove_all(home);
    }
}

TEST(PrivateServerStop, APidFileNamingAnotherProcessIsRemovedAndNothingIsSignalled) {
    // A real process that must survive: sleep for 60 seconds, whose pid goes into the pid file for
    // the first case.
    pid_t sleeper = fork();
    if (sleeper == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string testServerPid;
    // The pid of the test command's own server, a real database server belonging to another
    // folder.
    std::getline(std::ifstream(dataFolder() / "server" / "mysqld.pid"), testServerPid);
    ASSERT_FALSE(testServerPid.empty()) << "the test command's server writes its pid file";
    struct Case {
        const char* name;
        std::string content;
        long process; // must still run afterwards; 0: none
    } cases[] = {
        {"unrelated_process", std::to_string(sleeper), sleeper},
        {"this_test_process", std::to_string(getpid()), getpid()},
        {"server_of_another_folder", testServerPid, std::stol(testServerPid)},
        {"not_a_number", "12ab\n", 0},
        {"no_such_process", "4194300\n", 0},
    };
    fs::path home = temporaryFolder();
    PrivateServer server(home / "server");
    fs::create_directory(home / "server");
    // Each case writes one pid file; runningPid must not accept it, stop must report StalePidFile
    // and delete the file, and a named process, if any, must still run.
    for (const Case& c : cases) {
        std::ofstream(server.pidPath()) << c.content;
        EXPECT_EQ(server.runningPid(), 0) << c.name;
        EXPECT_EQ(server.stop(), PrivateServer::StopOutcome::StalePidFile) << c.name;
        EXPECT_FALSE(fs::exists(server.pidPath())) << c.name;
        if (c.process) {
            EXPECT_TRUE(alive(c.process)) << c.name << ": the process still runs";
            if (c.process == sleeper) {
                // waitpid with WNOHANG gives 0 while sleep has not ended, so no signal ended it.
                EXPECT_EQ(waitpid(sleeper, nullptr, WNOHANG), 0) << "sleep was not signalled";
            }
        }
    }
    // With the stale file deleted, a further stop finds nothing to stop.
    EXPECT_EQ(server.stop(), PrivateServer::StopOutcome::NotRunning);
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    fs::remove_all(home);
}

// A server whose pid file is gone or names another process is still found, through the lock
// it holds on its data: status says it runs, a second start uses it instead of failing on
// the lock after a minute, and stop stops it.
TEST(PrivateServerStatus, TheServerIsFoundByItsLockWhateverItsPidFileSays) {
    pid_t sleeper = fork();
    if (sleeper == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    fs::path home = temporaryFolder();
    PrivateServer server(home / "server");
    // A real server is started in a fresh folder; its pid, read while the pid file is intact, is
    // the one every case must still report.
    ASSERT_TRUE(server.start().started);
    const long serverPid = server.runningPid();
    ASSERT_NE(serverPid, 0);
    const struct {
        const char* name;
        std::string content; // empty: no pid file at all
    } cases[] = {
        {"pid_file_removed", ""},
        {"pid_file_names_another_process", std::to_string(sleeper) + "\n"},
        {"pid_file_is_not_a_number", "12ab\n"},
    };
    for (const auto& c : cases) {
        // The pid file is removed first and rewritten only when the case has content, so the first
        // case runs with no pid file at all.
        fs::remove(server.pidPath());
        if (!c.content.empty()) std::ofstream(server.pidPath()) << c.content;
        EXPECT_EQ(server.runningPid(), serverPid) << c.name;
        EXPECT_TRUE(server.isRunning()) << c.name;
        EXPECT_TRUE(server.socketServes()) << c.name;
        // start finds the running server through its lock and reports started as false instead of
        // launching a second one.
        EXPECT_FALSE(server.start().started) << c.name << ": the running server is used";
        EXPECT_EQ(server.runningPid(), serverPid) << c.name;
    }
    EXPECT_EQ(server.stop(), PrivateServer::StopOutcome::Stopped);
    EXPECT_FALSE(alive(serverPid)) << "the server found by its lock was stopped";
    EXPECT_FALSE(server.socketServes());
    EXPECT_EQ(server.runningPid(), 0);
    // The sleeper named by one case was never signalled: waitpid with WNOHANG still gives 0.
    EXPECT_EQ(waitpid(sleeper, nullptr, WNOHANG), 0) << "the process the pid file named was not signalled";
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    fs::remove_all(home);
}

} // namespace
