#pragma once
// One running instance per executable path on this machine. The guard is a lock file
// whose name is the executable's path without its slashes, in the machine-wide temporary
// folder; the lock dies with the process, so a crashed instance never blocks a new start.
// The first instance also listens on `wakeSocketName()`, so that a second start can ask it
// to come forward before it exits.

#include <filesystem>
#include <string>

namespace velmora {

class SingleInstanceGuard {
  public:
    explicit SingleInstanceGuard(const std::string& executablePath);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when no other instance holds the guard; this instance holds it from now on.
    bool acquire();
    const std::string& name() const { return name_; }
    std::string wakeSocketName() const { return "velmora-" + name_; }

  private:
    std::string name_;
    std::filesystem::path lockFile_;
    int fd_ = -1;
};

} // namespace velmora
