/*
 * Keeps one running instance per executable path and data folder by holding an exclusive flock on
 * a lock file whose name comes from a hash of the slash-free path. The constructor only works out
 * names. acquire() makes the folder, takes the lock without waiting and writes this process's id
 * into the file, which noAnswerMessage() reads back for a second start. fd_ stays open until
 * destruction, so the lock lasts as long as the object does.
 */
#include "core/single_instance.h"

#include "core/own_files.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace velmora {

namespace {

// FNV-1a: the same name gives the same file names in every build of the program.
std::string digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        // Each byte is xored in and then multiplied, wrapping modulo 2^64.
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the last digit back, low nibble first, so the result always has 16 digits with
    // leading zeros kept.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = digits[hash & 15];
    return hex;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const std::string& executablePath,
                                         const std::filesystem::path& dataFolder)
    : dataFolder_(dataFolder) {
    // Only the separators are dropped: "/opt/app/run" becomes "optapprun".
    for (char c : executablePath)
        if (c != '/' && c != '\\') name_ += c;
    lockFile_ = dataFolder_ / ("instance-" + digest(name_) + ".lock");
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (fd_ >= 0) close(fd_);
}

std::filesystem::path SingleInstanceGuard::wakeSocketPath() const {
    return std::filesystem::path(lockFile_).replace_extension(".wake");
}

bool SingleInstanceGuard::acquire() {
    if (fd_ >= 0) return true;
    makeFolderWithParents(dataFolder_);
    if (ownFolderMode(dataFolder_) & 022)
        throw std::runtime_error(
            "Folder podataka " + dataFolder_.string() +
            " mogu mijenjati i drugi korisnici, pa u njemu ne pokrećem Velmoru. Zatvorite "
            "ga naredbom: chmod 700 " +
            dataFolder_.string());
    int fd = openOwnFile(lockFile_);
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK, which is answered as
    // false; errno is saved first because close may change it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return false;
        throw std::runtime_error("Ne mogu zaključati fajl " + lockFile_.string());
    }
    // The holder's process id, for the message of a second start.
    const std::string pid = std::to_string(getpid()) + "\n";
    // The file is truncated only once the lock is held, so an earlier holder's number is replaced
    // before the new one is written.
    if (ftruncate(fd, 0) != 0 || write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
        close(fd);
        throw std::runtime_error("Ne mogu pisati u fajl " + lockFile_.string());
    }
    fd_ = fd;
    return true;
}

std::string SingleInstanceGuard::noAnswerMessage() const {
    std::string holder;
    std::ifstream(lockFile_) >> holder;
    return "Velmora je već pokrenuta sa folderom podataka " + dataFolder_.string() +
           (holder.empty() ? "" : " (proces " + holder + ")") +
           ", ali se njen prozor ne javlja. Pronađite ga i nastavite rad u njemu, ili ga zatvorite pa "
           "pokrenite Velmoru ponovo.";
}

} // namespace velmora
