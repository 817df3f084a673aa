#include "core/single_instance.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace velmora {

SingleInstanceGuard::SingleInstanceGuard(const std::string& executablePath) {
    for (char c : executablePath)
        if (c != '/' && c != '\\') name_ += c;
    lockFile_ = std::filesystem::temp_directory_path() / ("velmora-" + name_ + ".lock");
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (fd_ >= 0) close(fd_);
}

bool SingleInstanceGuard::acquire() {
    if (fd_ >= 0) return true;
    int fd = open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw std::runtime_error("Ne mogu otvoriti " + lockFile_.string());
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

} // namespace velmora
