#pragma once
// One running instance per executable path, user and data folder. The guard is a lock file
// in the data folder, which only its owner can open (core/own_files.h), so another user, or
// the same user with another data folder, has a guard of its own and nobody else can hold
// it. The executable is known by its path without slashes; the files are named by a digest
// of that name, which may be longer than a file name or a socket address may be. The lock is
// held on an open descriptor, so it dies with the process and a crashed instance never
// blocks a new start. The first instance also listens on the local socket
// `wakeSocketPath()` beside the lock, so that a second start can ask it to come forward.

#include <filesystem>
#include <string>

namespace velmora {

class SingleInstanceGuard {
  public:
    SingleInstanceGuard(const std::string& executablePath, const std::filesystem::path& dataFolder);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when no other instance holds the guard; this instance holds it from now on. The
    // data folder is made when missing. A data folder of another user or one that others may
    // change, and a lock file that is not a plain file of ours (a planted link), are refused
    // with std::runtime_error.
    bool acquire();

    const std::string& name() const { return name_; }
    const std::filesystem::path& lockFile() const { return lockFile_; }
    std::filesystem::path wakeSocketPath() const;

    // Why a second start ends when the running instance did not come forward.
    std::string noAnswerMessage() const;

  private:
    std::string name_;
    std::filesystem::path dataFolder_;
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace velmora
