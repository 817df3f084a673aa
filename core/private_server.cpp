/*
 * Runs a MariaDB server private to the user inside one server folder. start secures the folders,
 * takes an exclusive lock on server.lock, and either adopts a server already running there or
 * initialises the data folder and launches mariadbd detached. The launch uses a socket, a pid file
 * and an optional loopback TCP port. start then waits until the server accepts connections and
 * tightens its accounts. A running server is found through its pid file or through the InnoDB lock
 * on ibdata1. It counts as ours only when /proc shows a server program of this user naming this
 * folder. stop takes the same lock and signals only such a process.
 */
#include "core/private_server.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/own_files.h"
#include "core/paths.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velmora {

namespace {

std::string findProgram(const std::string& name) {
    // PATH is searched first, and the system folders are appended so that programs in sbin folders
    // are found even when PATH leaves them out. The first executable match wins.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/usr/bin:/sbin:/bin";
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry is skipped, since it would give a relative path resolved against the
        // current folder.
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    throw std::runtime_error("Program \"" + name + "\" nije instaliran (paket mariadb-server).");
}

std::string tail(const std::filesystem::path& file, std::size_t lines) {
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    std::string out;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        out += all[i] + "\n";
    return out;
}

// In a forked child: input from /dev/null, output appended to the log, then the program.
[[noreturn]] void execWithLog(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    // Append mode lets each run add to the same log; 0600 applies only when the file is created.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // argv[0] is the full path from findProgram, since execv does no PATH search.
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit, not exit, keeps the forked copy from running the
    // parent's exit handlers or flushing its copied buffers.
    _exit(127);
}

// Runs a program and waits for it; with `detached` it gets its own session and is not
// our child (it outlives us), and only the intermediate child is waited for.
int run(const std::vector<std::string>& arguments, const std::filesystem::path& log, bool detached) {
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("Ne mogu pokrenuti " + arguments[0]);
    if (pid == 0) {
        if (detached) {
            // setsid gives the child a new session. Its own fork's parent then exits at once, so
            // the grandchild runs the program and is no longer our child. waitpid below waits only
            // for that intermediate child.
            setsid();
            if (fork() != 0) _exit(0);
        }
        execWithLog(arguments, log);
    }
    int status = 0;
    // A wait broken by a signal is repeated, so the status is never read from an unfinished wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1, and 127 means exec failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool acceptsConnections(const std::filesystem::path& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socketPath.string();
    // sun_path must hold the path and its terminating zero. The zeroed struct supplies the zero,
    // so copy adds none.
    if (path.size() >= sizeof address.sun_path) {
        close(fd);
        return false;
    }
    path.copy(address.sun_path, path.size());
    // Only proves that something listens on the socket, not which server it is.
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::vector<std::string> commandLine(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    // /proc cmdline separates arguments with NUL bytes. A process that is gone or unreadable gives
    // an empty list.
    for (std::string argument; std::getline(in, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

bool isServerProgram(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name == "mariadbd" || name == "mysqld";
}

// Whether the process is a MariaDB server of this user started for this server folder: with
// its pid file or its data folder (an older start may have spelt the folder differently: a
// trailing slash, a symbolic link).
bool isOurServer(long pid, const std::filesystem::path& folder) {
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat info {};
    // /proc/<pid> must exist and belong to this user, or the process is not considered.
    if (stat(proc.c_str(), &info) != 0 || info.st_uid != geteuid()) return false;
    char target[4096];
    // readlink does not add a terminating zero, so the returned length alone gives the text.
    ssize_t length = readlink((proc + "/exe").c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    std::string exe(target, static_cast<std::size_t>(length));
    // The link ends in " (deleted)" once the program file has been removed or replaced since the
    // process started. The 10 characters are cut so the name is still recognised.
    if (exe.ends_with(" (deleted)")) exe.resize(exe.size() - 10);
    if (!isServerProgram(exe)) return false;
    std::vector<std::string> arguments = commandLine(pid);
    // Both the executable and argv[0] must name a server program.
    if (arguments.empty() || !isServerProgram(arguments[0])) return false;
    const std::pair<std::string_view, std::filesystem::path> ownPaths[] = {
        {"--pid-file=", folder / "mysqld.pid"}, {"--datadir=", folder / "data"}};
    for (const std::string& argument : arguments)
        for (const auto& [option, path] : ownPaths)
            if (argument.starts_with(option)) {
                std::error_code error;
                // weakly_canonical resolves links and a trailing slash, and folder_ was
                // canonicalised in the constructor, so both sides compare alike. A failed
                // resolution gives an empty path, which never matches.
                if (std::filesystem::weakly_canonical(argument.substr(option.size()), error) == path)
                    return true;
            }
    return false;
}

// The process that holds InnoDB's lock on the system tablespace of the data folder: the
// server that owns the data, whatever its pid file says; 0 when nobody holds it.
long innodbLockHolder(const std::filesystem::path& dataFolder) {
    int fd = open((dataFolder / "ibdata1").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    struct flock lock {};
    // F_GETLK asks whether a write lock could be placed. If one conflicts, the struct is filled
    // with the holder, its pid included. A read-only open is enough for asking.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool asked = fcntl(fd, F_GETLK, &lock) == 0;
    close(fd);
    return asked && lock.l_type != F_UNLCK ? static_cast<long>(lock.l_pid) : 0;
}

long pidInFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    // Only the first line counts, and it must be 1 to 10 digits. A sign, blanks or other text
    // gives 0, which callers read as no pid.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stol(text);
}

// An exclusive lock on a file of the server folder for as long as the object lives, so
// that starts and stops of one folder run one after another.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& file) {
        // openOwnFile keeps the lock file from being a link or another user's file. Closing the
        // descriptor in the destructor releases the lock.
        fd_ = openOwnFile(file);
        // flock waits for the other holder; an interruption by a signal retries instead of
        // failing.
        while (flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) throw std::runtime_error("Ne mogu zaključati " + file.string());
    }
    ~FolderLock() { close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
};

void closeToOthers(const std::filesystem::path& folder) {
    if (chmod(folder.c_str(), 0700) != 0)
        throw std::runtime_error("Ne mogu zatvoriti folder " + folder.string() +
                                 " drugim korisnicima; uradite to naredbom: chmod 700 " + folder.string());
}

std::string randomPassword() {
    // 24 random bytes give 48 hexadecimal characters.
    unsigned char bytes[24];
    std::size_t have = 0;
    while (have < sizeof bytes) {
        ssize_t got = getrandom(bytes + have, sizeof bytes - have, 0);
        if (got < 0 && errno == EINTR) continue;
        // A read of zero bytes is treated as failure so the loop cannot spin forever.
        if (got <= 0) throw std::runtime_error("Ne mogu dobiti slučajne brojeve za lozinku.");
        have += static_cast<std::size_t>(got);
    }
    static const char digits[] = "0123456789abcdef";
    std::string password;
    for (unsigned char byte : bytes) {
        password += digits[byte >> 4];
        password += digits[byte & 15];
    }
    return password;
}

// The server's own databases: a setting naming one of them never widens the TCP account.
bool isSystemDatabase(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name == "mysql" || name == "information_schema" || name == "performance_schema" || name == "sys";
}

std::string account(const std::string& user, const std::string& host) {
    // Quotes are pasted as they stand. Here the text is only compared and shown in messages, never
    // sent as SQL.
    return "'" + user + "'@'" + host + "'";
}

} // namespace

// Made absolute, then canonical, so the folder compares equal to the canonicalised paths in a
// server's arguments.
PrivateServer::PrivateServer(std::filesystem::path folder)
    : folder_(std::filesystem::weakly_canonical(std::filesystem::absolute(folder))) {}

PrivateServer PrivateServer::ofDataFolder() {
    return PrivateServer(velmora::dataFolder() / "server");
}

long PrivateServer::runningPid() const {
    long pid = pidInFile(pidPath());
    // Signal 0 only tests that the pid exists and can be signalled. The pid from the file is
    // trusted only after isOurServer.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) == 0 && isOurServer(pid, folder_)) return pid;
    // A pid file removed or overwritten while the server runs: the server still holds its data.
    pid = innodbLockHolder(folder_ / "data");
    return pid > 0 && isOurServer(pid, folder_) ? pid : 0;
}

bool PrivateServer::isRunning() const {
    // Both are needed: a process alone may still be starting, and a socket alone may belong to
    // another server.
    return runningPid() != 0 && acceptsConnections(socketPath());
}

bool PrivateServer::socketServes() const {
    return acceptsConnections(socketPath());
}

std::vector<std::string> PrivateServer::runningArguments() const {
    long pid = runningPid();
    return pid ? commandLine(pid) : std::vector<std::string>{};
}

unsigned PrivateServer::runningPort() const {
    unsigned port = 0;
    for (const std::string& argument : runningArguments()) {
        // --skip-networking means no TCP at once. Otherwise the last --port= wins, and no port
        // argument gives 0.
        if (argument == "--skip-networking") return 0;
        if (argument.starts_with("--port="))
            port = static_cast<unsigned>(std::strtoul(argument.c_str() + 7, nullptr, 10));
    }
    return port;
}

void PrivateServer::secureFolders(std::vector<std::string>& changes) const {
    const std::filesystem::path data = dataFolder();
    // Whether the server folder existed is taken before anything is created. A fresh setup with an
    // open data folder is refused outright, while an existing one is narrowed and reported.
    const bool installed = std::filesystem::exists(folder_);
    makeFolderWithParents(data);
    if (ownFolderMode(data) & 077) {
        if (!installed)
            throw std::runtime_error("Folder podataka " + data.string() +
                                     " mogu otvoriti i drugi korisnici, pa u njemu ne pokrećem server baze "
                                     "podataka. Zatvorite ga naredbom: chmod 700 " +
                                     data.string());
        closeToOthers(data);
        changes.push_back("Folder podataka " + data.string() +
                          " je bio otvoren drugim korisnicima; sada ga otvara samo vlasnik (chmod 700).");
    }
    makeFolder(folder_);
    if (ownFolderMode(folder_) & 077) {
        closeToOthers(folder_);
        changes.push_back("Folder servera " + folder_.string() +
                          " je bio otvoren drugim korisnicima; sada ga otvara samo vlasnik (chmod 700).");
    }
    struct stat settings {};
    // lstat does not follow a link at the settings name. Only a regular file with group or other
    // bits is narrowed, and a missing file is left alone.
    if (lstat(settingsPath().c_str(), &settings) == 0 && S_ISREG(settings.st_mode) &&
        (settings.st_mode & 077)) {
        if (chmod(settingsPath().c_str(), 0600) != 0)
            throw std::runtime_error("Ne mogu zatvoriti fajl " + settingsPath().string() +
                                     "; uradite to naredbom: chmod 600 " + settingsPath().string());
        changes.push_back("Fajl " + settingsPath().string() + " sada čita samo vlasnik (chmod 600).");
    }
}

void PrivateServer::initialise() const {
    // A data folder that already holds the mysql system database counts as initialised, so
    // installation runs only once.
    if (std::filesystem::exists(folder_ / "data" / "mysql")) return;
    makeFolder(folder_ / "data");
    const std::string user = db::operatingSystemUser();
    // Root logs in by socket as the owner's operating-system user, and no test database is made.
    // The run is not detached, so its exit status is known.
    int status = run({findProgram("mariadb-install-db"), "--no-defaults",
                      "--datadir=" + (folder_ / "data").string(), "--auth-root-authentication-method=socket",
                      "--auth-root-socket-user=" + user, "--skip-test-db", "--user=" + user},
                     logPath(), false);
    if (status != 0)
        throw std::runtime_error("Inicijalizacija servera baze podataka nije uspjela:\n" +
                                 tail(logPath(), 15));
}

void PrivateServer::secureAccounts(unsigned tcpPort, std::vector<std::string>& changes) const {
    const std::string osUser = db::operatingSystemUser();
    db::ConnectionSettings settings;
    settings.socket = socketPath().string();
    settings.user = osUser;
    db::Connection admin;
    admin.setSettings(settings);
    try {
        // The first attempt logs in through the socket as the owner's operating-system user.
        admin.open();
    } catch (const db::DbError&) {
        // An installation made before socket authentication: root with an empty password.
        settings.user = "root";
        admin.setSettings(settings);
        admin.open();
    }
    // Reads one JSON path of the account's priv column. A missing account or a JSON null gives "".
    auto text = [&](const std::string& user, const std::string& host, const std::string& path) {
        db::ResultSet r = admin.query("select json_value(priv, " + admin.quote(path) +
                                      ") as v from mysql.global_priv where user=" + admin.quote(user) +
                                      " and host=" + admin.quote(host));
        return r.empty() || r.rows()[0][0].isNull() ? std::string() : r.rows()[0][0].asString();
    };
    // Every login method of the account: the main one and its alternatives.
    auto methods = [&](const std::string& user, const std::string& host) {
        std::vector<std::pair<std::string, std::string>> list = {
            {text(user, host, "$.plugin"), text(user, host, "$.authentication_string")}};
        db::ResultSet count =
            admin.query("select ifnull(json_length(priv, '$.auth_or'), 0) from mysql.global_priv "
                        "where user=" +
                        admin.quote(user) + " and host=" + admin.quote(host));
        // auth_or lists the account's alternative login methods. An entry without a plugin is not
        // added.
        long n = count.empty() ? 0 : static_cast<long>(count.rows()[0][0].asInt());
        for (long i = 0; i < n; ++i) {
            const std::string at = "$.auth_or[" + std::to_string(i) + "]";
            std::string plugin = text(user, host, at + ".plugin");
            if (!plugin.empty()) list.emplace_back(plugin, text(user, host, at + ".authentication_string"));
        }
        return list;
    };
    auto passwordMethod = [](const std::string& plugin) {
        // An account with no plugin recorded is treated like one with a password.
        return plugin.empty() || plugin == "mysql_native_password" || plugin == "mysql_old_password";
    };
    const std::string ownAccount = account(osUser, "localhost");

    // The owner's operating-system user logs in through the socket.
    if (osUser != "root") {
        if (admin
                .query("select 1 from mysql.global_priv where user=" + admin.quote(osUser) +
                       " and host='localhost'")
                .empty()) {
            // The new account logs in only by socket and may do everything, grants included, so
            // the owner administers the server without a password.
            admin.execute("create user " + admin.quote(osUser) + "@'localhost' identified via unix_socket");
            admin.execute("grant all privileges on *.* to " + admin.quote(osUser) +
                          "@'localhost' with grant option");
            changes.push_back("Korisnik " + osUser +
                              " operativnog sistema se na server prijavljuje preko socketa.");
        } else {
            bool bySocket = false;
            for (const auto& [plugin, secret] : methods(osUser, "localhost"))
                if (plugin == "unix_socket") bySocket = true;
            if (!bySocket) {
                // The account's login is set to socket alone, and the message reports it.
                admin.execute("alter user " + admin.quote(osUser) +
                              "@'localhost' identified via unix_socket");
                changes.push_back("Korisnik " + osUser + " servera se sada prijavljuje samo preko socketa.");
            }
        }
    }
    // root keeps only socket authentication (usable by the operating system's root only).
    bool rootBySocket = false, rootHasPassword = false;
    for (const auto& [plugin, secret] : methods("root", "localhost")) {
        if (plugin == "unix_socket")
            rootBySocket = true;
        else if (!passwordMethod(plugin) || secret != "invalid")
            rootHasPassword = true;
    }
    if (!rootBySocket || rootHasPassword) {
        // root@localhost is only altered when it exists; a missing root is not created.
        if (!admin.query("select 1 from mysql.global_priv where user='root' and host='localhost'").empty()) {
            admin.execute("alter user 'root'@'localhost' identified via unix_socket");
            changes.push_back(
                "Korisnik root servera se sada prijavljuje samo preko socketa, kao root operativnog "
                "sistema, bez lozinke.");
        }
    }

    // No account may be entered with an empty password.
    db::ResultSet accounts =
        admin.query("select user, host, json_extract(priv, '$.account_locked') as locked, "
                    "json_extract(priv, '$.is_role') as role from mysql.global_priv "
                    "order by user, host");
    for (std::size_t r = 0; r < accounts.size(); ++r) {
        const std::string user = accounts.at(r, "user").asString();
        const std::string host = accounts.at(r, "host").asString();
        // Locked accounts and roles are skipped, since no one logs in with them.
        if (accounts.at(r, "locked").asString() == "true" || accounts.at(r, "role").asString() == "true")
            continue;
        // The owner's account and root@localhost were settled above.
        if (account(user, host) == ownAccount || (user == "root" && host == "localhost")) continue;
        bool empty = false;
        for (const auto& [plugin, secret] : methods(user, host))
            if (passwordMethod(plugin) && secret.empty()) empty = true;
        if (!empty) continue;
        admin.execute("drop user " + admin.quote(user) + "@" + admin.quote(host));
        changes.push_back("Nalog " + account(user, host) + " bez lozinke je uklonjen.");
    }

    // TCP: an account of our own with a random password kept in the connection settings.
    if (tcpPort != 0) {
        db::ConnectionSettings stored = db::ConnectionSettings::loadFrom(settingsPath());
        // The stored password is reused only when it belongs to the same TCP user. Otherwise a new
        // one is made and both settings are written.
        std::string password = stored.tcpUser == tcpUser ? stored.tcpPassword : std::string();
        if (password.empty()) {
            password = randomPassword();
            db::writeSetting(settingsPath(), "tcp_user", tcpUser);
            db::writeSetting(settingsPath(), "tcp_password", password);
            changes.push_back(std::string("TCP nalog ") + tcpUser + " ima slučajnu lozinku, upisanu u " +
                              settingsPath().string() + " (čita je samo vlasnik).");
        }
        // An account is made for both loopback addresses, IPv4 and IPv6.
        for (const char* host : {"127.0.0.1", "::1"}) {
            const std::string who = std::string("'") + tcpUser + "'@'" + host + "'";
            admin.execute("create user if not exists " + who + " identified by " + admin.quote(password));
            // Create, then alter: an account that already existed also gets the current password,
            // so the settings file and the server agree.
            admin.execute("alter user " + who + " identified by " + admin.quote(password));
            grantTcpAccount(admin, who, stored);
        }
    }
}

// The TCP account's grants are made anew at every start, so nothing an earlier version or
// the account itself granted survives: first everything is taken away, then it gets the
// statements the program runs on the global database, the working databases and the company
// databases (named "<kind>_<company>_<year>", and "materijal" of older installations), never
// on mysql or any other database, and nothing server-wide.
void PrivateServer::grantTcpAccount(db::Connection& admin, const std::string& who,
                                    const db::ConnectionSettings& settings) {
    // Everything is revoked first, so only the grants below remain after each start.
    admin.execute("revoke all privileges, grant option from " + who);
    // These are LIKE patterns on database names, where "\_" is a literal underscore and % any
    // rest. "prodaja\_%" covers prodaja_5_2026, while plain "materijal" matches only that name.
    std::vector<std::string> patterns = {"prodaja\\_%", "finansije\\_%", "materijal", "materijal\\_%",
                                         "opl\\_%"};
    // A setting naming a system database gets no grant there; any other name is checked before
    // use.
    for (const std::string* name : {&settings.globalDatabase, &settings.workingDatabase})
        if (!isSystemDatabase(*name))
            patterns.push_back(db::Connection::likeLiteral(db::checkedIdentifier(*name)));
    // The working databases of the companies, "<working>_<company database>".
    if (!isSystemDatabase(settings.workingDatabase))
        patterns.push_back(db::Connection::likeLiteral(settings.workingDatabase + "_") + "%");
    for (const std::string& pattern : patterns)
        admin.execute(
            "grant select, insert, update, delete, create, drop, references, index, alter, "
            "create temporary tables, lock tables, execute, create view, show view, create routine, "
            "alter routine, event, trigger on `" +
            pattern + "`.* to " + who);
}

PrivateServer::StartReport PrivateServer::start(unsigned tcpPort) {
    // Checked before anything changes. The server could not create a longer socket path, and
    // acceptsConnections could never reach it.
    if (socketPath().string().size() >= sizeof(sockaddr_un{}.sun_path))
        throw std::runtime_error("Putanja do foldera podataka je preduga za socket servera: " +
                                 socketPath().string());
    StartReport report;
    // secureFolders runs before the lock because the lock file lives in folder_, which it creates.
    secureFolders(report.changes);
    // Held until return, so a start or stop of the same folder in another process waits.
    FolderLock lock(folder_ / "server.lock");
    auto waitUntilRunning = [&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 50 ms for up to 60 s. On timeout the last 15 log lines go into the error.
        while (!isRunning()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("Server baze podataka se nije pokrenuo:\n" + tail(logPath(), 15));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    // A server already running is adopted. It may still be starting, so the wait comes first; then
    // its port must match the one asked, and tcpPort 0 accepts any.
    if (runningPid() != 0) {
        waitUntilRunning();
        unsigned port = runningPort();
        if (tcpPort != 0 && port != tcpPort) {
            const std::string asked = std::to_string(tcpPort);
            throw std::runtime_error(
                (port == 0 ? "Server već radi bez TCP porta"
                           : "Server već radi na TCP portu " + std::to_string(port) + ", a ne na " + asked) +
                "; port " + asked +
                " nije otvoren. Zaustavite ga (velmora-cli server stop) i pokrenite ponovo "
                "sa --port " +
                asked + ".");
        }
        // The running port, not the asked one, decides, so a server running with TCP keeps its TCP
        // account even when none was asked.
        secureAccounts(port, report.changes);
        return report;
    }
    // Removed before launching, so a pid file that appears later belongs to the new server.
    std::filesystem::remove(pidPath()); // names no server of ours
    initialise();
    makeFolder(fileFolder());
    // The folder for file import and export is closed to others whether or not it existed.
    closeToOthers(fileFolder());
    std::vector<std::string> arguments = {
        findProgram("mariadbd"),
        "--no-defaults",
        "--datadir=" + (folder_ / "data").string(),
        "--socket=" + socketPath().string(),
        "--pid-file=" + pidPath().string(),
        "--user=" + db::operatingSystemUser(),
        "--character-set-server=utf8mb4",
        "--collation-server=utf8mb4_general_ci",
        "--innodb-buffer-pool-size=32M",
        "--skip-name-resolve",
        "--secure-file-priv=" + fileFolder().string(),
        "--local-infile=0",
    };
    if (tcpPort == 0) {
        arguments.push_back("--skip-networking");
    } else {
        arguments.push_back("--port=" + std::to_string(tcpPort));
        // TCP listens on the IPv4 loopback address only.
        arguments.push_back("--bind-address=127.0.0.1");
    }
    // Detached, so the server outlives this process. The status only tells that the intermediate
    // child exited; waitUntilRunning judges success.
    run(arguments, logPath(), true);
    waitUntilRunning();
    secureAccounts(tcpPort, report.changes);
    report.started = true;
    return report;
}

PrivateServer::StopOutcome PrivateServer::stop() {
    // A missing folder means nothing ever ran there, and no lock file is created for it.
    if (!std::filesystem::exists(folder_)) return StopOutcome::NotRunning;
    FolderLock lock(folder_ / "server.lock");
    long pid = runningPid();
    if (pid == 0) {
        // No server of ours runs, but something answers on our socket; it is refused rather than
        // reported as stopped.
        if (socketServes())
            throw std::runtime_error(
                "Na socketu " + socketPath().string() +
                " radi server baze podataka koji nije server ovog foldera; nije zaustavljen.");
        if (!std::filesystem::exists(pidPath())) return StopOutcome::NotRunning;
        std::filesystem::remove(pidPath());
        // The pid file named no running server of ours, so it is removed and reported.
        return StopOutcome::StalePidFile;
    }
    // The signal goes to the process that was checked: through a pidfd opened before the
    // check is repeated, so a pid reused meanwhile is never signalled; the same pidfd tells
    // when the process has ended.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (pidfd >= 0) {
        // The check runs again after the pidfd is open. A pid reused since runningPid now shows a
        // different process and is not signalled.
        bool ours = isOurServer(pid, folder_);
        int sent = ours ? static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, SIGTERM, nullptr, 0)) : -1;
        int ended = 0;
        if (sent == 0) {
            // A pidfd becomes readable when the process ends; poll waits up to 60 000 ms and
            // repeats after a signal.
            pollfd wait{pidfd, POLLIN, 0};
            while ((ended = poll(&wait, 1, 60000)) < 0 && errno == EINTR) {
            }
        }
        close(pidfd);
        // The pid no longer names our server, so nothing was signalled and it counts as not
        // running.
        if (!ours) return StopOutcome::NotRunning;
        if (sent != 0)
            throw std::runtime_error("Ne mogu zaustaviti server baze podataka (pid " + std::to_string(pid) +
                                     ").");
        // A poll result of 0 means the 60 s passed without the process ending.
        if (ended <= 0)
            throw std::runtime_error("Server baze podataka se nije zaustavio (pid " + std::to_string(pid) +
                                     ").");
        return StopOutcome::Stopped;
    }
    // Used only when pidfd_open fails. The loop ends once the pid no longer exists or no longer
    // looks like our server.
    kill(static_cast<pid_t>(pid), SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (kill(static_cast<pid_t>(pid), 0) == 0 && isOurServer(pid, folder_)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Server baze podataka se nije zaustavio (pid " + std::to_string(pid) +
                                     ").");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return StopOutcome::Stopped;
}

} // namespace velmora
