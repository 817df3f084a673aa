#pragma once
// Checks that run as another local user: a forked child that has become that user (only root
// can become another user), and a throwaway account for such a child.

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::testing {

// Runs `check` in a child that has become `user` (its groups, its id, its HOME); answers what
// the child reports, or why it could not become the user.
std::string asUser(const std::string& user, const std::function<std::string()>& check);

// A system account for as long as the object lives, with a home folder of its own (mode 0700)
// under the temporary folder; made with useradd, removed with userdel. `made()` is false (and
// `why()` says why) when the process is not root or useradd is missing.
class TemporaryAccount {
  public:
    TemporaryAccount();
    ~TemporaryAccount();
    TemporaryAccount(const TemporaryAccount&) = delete;
    TemporaryAccount& operator=(const TemporaryAccount&) = delete;

    bool made() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& home() const { return home_; }

  private:
    std::string name_;
    std::filesystem::path home_;
    std::string why_;
};

} // namespace velmora::testing
