#include "core/private_server.h"

#include "core/paths.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

std::string findProgram(const std::string& name) {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/usr/bin:/sbin:/bin";
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    throw std::runtime_error("Program \"" + name + "\" nije instaliran (paket mariadb-server).");
}

std::string currentUser() {
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "root";
}

std::string tail(const std::filesystem::path& file, std::size_t lines) {
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::string out;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += all[i] + "\n";
    return out;
}

// In a forked child: input from /dev/null, output appended to the log, then the program.
[[noreturn]] void execWithLog(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Runs a program and waits for it; with `detached` it gets its own session and is not
// our child (it outlives us), and only the intermediate child is waited for.
int run(const std::vector<std::string>& arguments, const std::filesystem::path& log, bool detached) {
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("Ne mogu pokrenuti " + arguments[0]);
    if (pid == 0) {
        if (detached) {
            setsid();
            if (fork() != 0) _exit(0);
        }
        execWithLog(arguments, log);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool acceptsConnections(const std::filesystem::path& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socketPath.string();
    if (path.size() >= sizeof address.sun_path) {
        close(fd);
        return false;
    }
    path.copy(address.sun_path, path.size());
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

} // namespace

PrivateServer::PrivateServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

PrivateServer PrivateServer::ofDataFolder() { return PrivateServer(dataFolder() / "server"); }

long PrivateServer::runningPid() const {
    std::ifstream in(folder_ / "mysqld.pid");
    long pid = 0;
    if (!(in >> pid) || pid <= 0) return 0;
    return kill(static_cast<pid_t>(pid), 0) == 0 ? pid : 0;
}

bool PrivateServer::isRunning() const { return runningPid() != 0 && acceptsConnections(socketPath()); }

void PrivateServer::initialise() const {
    if (std::filesystem::exists(folder_ / "data" / "mysql")) return;
    std::filesystem::create_directories(folder_ / "data");
    int status = run({findProgram("mariadb-install-db"), "--no-defaults", "--datadir=" + (folder_ / "data").string(),
                             "--auth-root-authentication-method=normal", "--skip-test-db", "--user=" + currentUser()},
                     logPath(), false);
    if (status != 0)
        throw std::runtime_error("Inicijalizacija servera baze podataka nije uspjela:\n" + tail(logPath(), 15));
}

void PrivateServer::start(unsigned tcpPort) {
    if (isRunning()) return;
    if (socketPath().string().size() >= sizeof(sockaddr_un{}.sun_path))
        throw std::runtime_error("Putanja do foldera podataka je preduga za socket servera: " + socketPath().string());
    std::filesystem::create_directories(folder_);
    initialise();
    std::vector<std::string> arguments = {
        findProgram("mariadbd"),
        "--no-defaults",
        "--datadir=" + (folder_ / "data").string(),
        "--socket=" + socketPath().string(),
        "--pid-file=" + (folder_ / "mysqld.pid").string(),
        "--user=" + currentUser(),
        "--character-set-server=utf8mb4",
        "--collation-server=utf8mb4_general_ci",
        "--innodb-buffer-pool-size=32M",
        "--skip-name-resolve",
    };
    if (tcpPort == 0) {
        arguments.push_back("--skip-networking");
    } else {
        arguments.push_back("--port=" + std::to_string(tcpPort));
        arguments.push_back("--bind-address=127.0.0.1");
    }
    run(arguments, logPath(), true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (isRunning()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("Server baze podataka se nije pokrenuo:\n" + tail(logPath(), 15));
}

void PrivateServer::stop() {
    long pid = runningPid();
    if (pid == 0) return;
    kill(static_cast<pid_t>(pid), SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (kill(static_cast<pid_t>(pid), 0) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Server baze podataka se nije zaustavio (pid " + std::to_string(pid) + ").");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace velmora
