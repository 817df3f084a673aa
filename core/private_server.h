#pragma once
// The private database server: Debian's MariaDB server started as our own process, with
// its data and a Unix socket in <data folder>/server and no TCP port unless one is
// configured. It is private: the data folder and the server folder are open to their owner
// only, the owner's operating-system user logs in through socket authentication, no
// account has an empty password, TCP uses an account of our own whose random password is
// kept in connection.conf (readable by the owner only), and the server reads and writes
// no files for statements (an empty private secure_file_priv folder, no local_infile).
// Installations made before this are brought to that state at their next start.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
struct ConnectionSettings;
} // namespace db

class PrivateServer {
  public:
    // `folder` is the server folder; the data folder is the folder above it.
    explicit PrivateServer(std::filesystem::path folder);
    // The server of the current data folder.
    static PrivateServer ofDataFolder();

    // The pid of the running server of this folder: the process the pid file names, when
    // it is a MariaDB server of ours started for this folder, else the one holding InnoDB's
    // lock on the folder's data (a pid file removed or overwritten does not hide it); 0 when
    // neither is.
    long runningPid() const;
    // The server of this folder runs and answers on its socket.
    bool isRunning() const;
    // Something accepts connections on the folder's socket (a server this folder does not
    // know as its own, too).
    bool socketServes() const;
    // The TCP port the running server listens on (0: socket only or not running).
    unsigned runningPort() const;

    struct StartReport {
        bool started = false;             // false: it ran already
        std::vector<std::string> changes; // what was tightened on an older installation
    };
    // Starts the server unless it runs already and waits until it accepts connections.
    // Several processes starting at once start one server. Throws std::runtime_error when a
    // folder is open to others and is not ours to close, when a running server lacks the
    // asked TCP port, or with the end of the server's log when it does not come up.
    StartReport start(unsigned tcpPort = 0);

    enum class StopOutcome { Stopped, NotRunning, StalePidFile };
    // Asks our server to shut down and waits for it. A pid file that names another process
    // is removed and no process is signalled. Throws std::runtime_error when the socket serves
    // but no server of this folder is found.
    StopOutcome stop();

    std::filesystem::path socketPath() const { return folder_ / "mysqld.sock"; }
    std::filesystem::path logPath() const { return folder_ / "server.log"; }
    std::filesystem::path pidPath() const { return folder_ / "mysqld.pid"; }
    // The only folder the server may read or write files in; kept empty.
    std::filesystem::path fileFolder() const { return folder_ / "files"; }
    std::filesystem::path dataFolder() const { return folder_.parent_path(); }
    std::filesystem::path settingsPath() const { return dataFolder() / "connection.conf"; }
    const std::filesystem::path& folder() const { return folder_; }

    // The account the TCP port is reached with.
    static constexpr const char* tcpUser = "velmora_tcp";

  private:
    void secureFolders(std::vector<std::string>& changes) const;
    void initialise() const;
    void secureAccounts(unsigned tcpPort, std::vector<std::string>& changes) const;
    static void grantTcpAccount(db::Connection& admin, const std::string& who,
                                const db::ConnectionSettings& settings);
    std::vector<std::string> runningArguments() const;

    std::filesystem::path folder_;
};

} // namespace velmora
