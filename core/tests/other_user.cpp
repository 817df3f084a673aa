/*
 * Helpers for tests that act as another local user. asUser forks a child that takes on the named
 * account and sends back, through a pipe, the string its check returns. TemporaryAccount makes a
 * system account with a home under /tmp through useradd and removes both on destruction with
 * userdel, leaving why_ set instead when the process is not root or useradd is absent. runProgram
 * starts those tools by full path with fork and execv, with no shell.
 */
#include "core/tests/other_user.h"

#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora::testing {

namespace {

// Runs a program with its arguments, no shell between; its exit status, -1 when it did not run.
int runProgram(const std::vector<std::string>& arguments) {
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a full path; if it fails, the child exits
        // with 127 and the parent sees a nonzero status.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal all give -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

std::string asUser(const std::string& user, const std::function<std::string()>& check) {
    int pipes[2];
    if (pipe(pipes) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        const passwd* account = getpwnam(user.c_str());
        std::string result;
        // Groups and group id are set before the user id, because once setuid drops root the child
        // can no longer change either.
        if (!account || setgroups(0, nullptr) != 0 || setgid(account->pw_gid) != 0 ||
            setuid(account->pw_uid) != 0 || setenv("HOME", account->pw_dir, 1) != 0)
            result = "cannot become " + user;
        else
            result = check();
        if (write(pipes[1], result.data(), result.size()) < 0) _exit(2);
        _exit(0);
    }
    // The parent closes its write end first, otherwise read would never see end of file after the
    // child exits.
    close(pipes[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(pipes[0]);
    waitpid(child, nullptr, 0);
    return result;
}

TemporaryAccount::TemporaryAccount() {
    const std::string useradd = "/usr/sbin/useradd";
    if (geteuid() != 0) {
        why_ = "only root can make an account and become it";
        return;
    }
    if (access(useradd.c_str(), X_OK) != 0) {
        why_ = useradd + " is missing";
        return;
    }
    char pattern[] = "/tmp/velmora-account.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    home_ = pattern;
    name_ = "vmtest" + std::to_string(getpid());
    if (runProgram({useradd, "--system", "--no-create-home", "--user-group", "--home-dir", home_.string(),
                    "--shell", "/usr/sbin/nologin", name_}) != 0) {
        std::filesystem::remove_all(home_);
        why_ = "useradd could not make the account " + name_;
        return;
    }
    const passwd* account = getpwnam(name_.c_str());
    // When the account exists but its home cannot be handed over, the account and folder are
    // removed before throwing, so nothing stays behind.
    if (!account || chown(home_.c_str(), account->pw_uid, account->pw_gid) != 0) {
        runProgram({"/usr/sbin/userdel", name_});
        std::filesystem::remove_all(home_);
        throw std::runtime_error("cannot give " + home_.string() + " to " + name_);
    }
}

TemporaryAccount::~TemporaryAccount() {
    if (!made()) return;
    runProgram({"/usr/sbin/userdel", name_});
    std::filesystem::remove_all(home_);
}

} // namespace velmora::testing
