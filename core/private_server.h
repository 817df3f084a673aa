#pragma once
// The private database server: Debian's MariaDB server started as our own process, with
// its data and a Unix socket in <data folder>/server and no TCP port unless one is
// configured. The first start initialises the data folder (user root, empty password).

#include <filesystem>
#include <string>

namespace velmora {

class PrivateServer {
  public:
    explicit PrivateServer(std::filesystem::path folder);
    // The server of the current data folder.
    static PrivateServer ofDataFolder();

    bool isRunning() const;
    // Starts the server unless it runs already and waits until it accepts connections.
    // Throws std::runtime_error with the end of the server's log when it does not come up.
    void start(unsigned tcpPort = 0);
    // Asks the server to shut down and waits for it; nothing happens when it is not running.
    void stop();

    std::filesystem::path socketPath() const { return folder_ / "mysqld.sock"; }
    std::filesystem::path logPath() const { return folder_ / "server.log"; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    void initialise() const;
    long runningPid() const;

    std::filesystem::path folder_;
};

} // namespace velmora
