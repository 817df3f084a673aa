// The single-instance guard: one instance per executable, user and data folder, a lock that
// dies with its holder, and nothing another user could hold or plant.

#include "core/paths.h"
#include "core/single_instance.h"
#include "core/tests/other_user.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
namespace fs = std::filesystem;

const std::string kExecutable = "/opt/velmora/bin/velmora";

// A folder of this test's own under the temporary folder, removed at the end.
class ScratchFolder {
  public:
    // mkdtemp replaces the trailing XXXXXX in place and creates a new directory, so every test
    // gets a folder no other run shares.
    ScratchFolder() {
        char pattern[] = "/tmp/velmora-instance.XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    // Everything under the folder goes with it, including any lock files and sockets the guards
    // left there.
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// An environment variable set (or removed) for as long as the object lives.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; every caller passes a string
    // literal.
    const char* name_;
    std::optional<std::string> saved_;
};

// lstat does not follow links, so a planted symlink reports its own mode; the mask keeps only the
// permission and special bits.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(SingleInstance, OneGuardPerExecutableAndDataFolder) {
    ScratchFolder scratch;
    const fs::path first = scratch.path() / "prvi";
    const fs::path second = scratch.path() / "drugi";
    SingleInstanceGuard holder(kExecutable, first);
    SingleInstanceGuard sameFolder(kExecutable, first);
    SingleInstanceGuard otherFolder(kExecutable, second);
    SingleInstanceGuard otherExecutable(kExecutable + "-drugi", first);
    // The expected name is the executable path with its slashes dropped.
    EXPECT_EQ(holder.name(), "optvelmorabinvelmora");

    ASSERT_TRUE(holder.acquire());
    EXPECT_FALSE(sameFolder.acquire()) << "a second start in the same data folder";
    EXPECT_TRUE(otherFolder.acquire()) << "a start in another data folder";
    EXPECT_TRUE(otherExecutable.acquire()) << "another installation in the same data folder";
    // A guard that already holds the lock answers true again instead of refusing itself.
    EXPECT_TRUE(holder.acquire()) << "the holder keeps its guard";
    EXPECT_FALSE(sameFolder.acquire()) << "still refused on a second try";
}

TEST(SingleInstance, TheGuardIsReleasedWithItsOwner) {
    ScratchFolder scratch;
    {
        SingleInstanceGuard first(kExecutable, scratch.path());
        ASSERT_TRUE(first.acquire());
    }
    SingleInstanceGuard next(kExecutable, scratch.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, AKilledHolderLeavesTheGuardFree) {
    ScratchFolder scratch;
    // taken carries the child's single answer to the parent; hold is never written, so the child's
    // read only returns once every write end is closed.
    int taken[2];
    int hold[2];
    ASSERT_EQ(pipe(taken), 0);
    ASSERT_EQ(pipe(hold), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the guard, says so, and holds it until it is killed (the pipe never speaks).
        close(taken[0]);
        // The child closes the ends it does not use, so the parent's write end alone keeps hold
        // open.
        close(hold[1]);
        SingleInstanceGuard guard(kExecutable, scratch.path());
        const char answer = guard.acquire() ? 'y' : 'n';
        if (write(taken[1], &answer, 1) != 1) _exit(2);
        char nothing = 0;
        while (read(hold[0], &nothing, 1) != 0) {
        }
        _exit(0);
    }
    close(taken[1]);
    close(hold[0]);
    char answer = 0;
    // Blocks until the child reports, so the checks below run only while the lock is held.
    ASSERT_EQ(read(taken[0], &answer, 1), 1);
    close(taken[0]);
    ASSERT_EQ(answer, 'y');

    SingleInstanceGuard whileHeld(kExecutable, scratch.path());
    EXPECT_FALSE(whileHeld.acquire());
    // The refusal message names the holder as "(proces <pid>)", here the child's pid.
    EXPECT_NE(whileHeld.noAnswerMessage().find("(proces " + std::to_string(child) + ")"), std::string::npos)
        << whileHeld.noAnswerMessage();

    // SIGKILL gives the child no chance to run a destructor, so the lock is freed only because it
    // dies with the process.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // hold stays open until the child is reaped, so it could not have exited on its own before.
    close(hold[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    SingleInstanceGuard afterCrash(kExecutable, scratch.path());
    EXPECT_TRUE(afterCrash.acquire());
}

TEST(SingleInstance, TheLockLivesInTheUsersDataFolderWithMode0600) {
    ScratchFolder home;
    // With both variables removed and HOME pointed at the scratch folder, dataFolder() resolves to
    // HOME/.local/share/velmora.
    ScopedVariable velmoraHome("VELMORA_HOME", nullptr);
    ScopedVariable xdgData("XDG_DATA_HOME", nullptr);
    ScopedVariable userHome("HOME", home.path().c_str());
    const fs::path data = home.path() / ".local" / "share" / "velmora";

    SingleInstanceGuard guard(kExecutable, dataFolder());
    ASSERT_TRUE(guard.acquire());
    EXPECT_EQ(guard.lockFile().parent_path(), data);
    EXPECT_EQ(guard.wakeSocketPath().parent_path(), data);
    EXPECT_NE(guard.lockFile().parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(fs::is_regular_file(guard.lockFile()));
    EXPECT_EQ(modeOf(guard.lockFile()), 0600);
    // The data folder did not exist before acquire, which created it with mode 0700.
    EXPECT_EQ(modeOf(data), 0700) << "the missing data folder is made closed to others";
    // No lock file of the same name may appear in the shared temporary folder.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / guard.lockFile().filename()));
}

TEST(SingleInstance, NothingOthersCouldPlantOrChangeIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const SingleInstanceGuard&)> prepare;
        bool refused;
        mode_t lockMode;
    } cases[] = {
        {"a link planted at the lock file",
         [](const SingleInstanceGuard& guard) {
             // The link points at the file "cilj" in the data folder; a guard that followed it
             // would overwrite that file.
             fs::create_symlink(guard.lockFile().parent_path() / "cilj", guard.lockFile());
         },
         true, 0},
        {"a data folder others may change",
         [](const SingleInstanceGuard& guard) {
             fs::permissions(guard.lockFile().parent_path(), fs::perms(0777));
         },
         true, 0},
        {"a lock file left open to others",
         [](const SingleInstanceGuard& guard) {
             std::ofstream(guard.lockFile()) << "1\n";
             // An existing lock file open to others is still used, but acquire leaves it at mode
             // 0600.
             fs::permissions(guard.lockFile(), fs::perms(0666));
         },
         false, 0600},
    };
    // Each case gets a fresh data folder at 0700 and a "cilj" file, so only the case's own change
    // differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path data = scratch.path() / "velmora";
        fs::create_directory(data);
        fs::permissions(data, fs::perms(0700));
        std::ofstream(data / "cilj") << "nedirnuto";
        SingleInstanceGuard guard(kExecutable, data);
        c.prepare(guard);
        if (c.refused) {
            EXPECT_THROW(guard.acquire(), std::runtime_error);
        } else {
            EXPECT_TRUE(guard.acquire());
            EXPECT_EQ(modeOf(guard.lockFile()), c.lockMode);
        }
        // In every case, refused or not, the link's target must still hold its original text.
        std::string target;
        std::ifstream(data / "cilj") >> target;
        EXPECT_EQ(target, "nedirnuto");
    }
}

TEST(SingleInstance, AnotherUserStartsWhileTheFirstUsersInstanceRuns) {
    velmora::testing::TemporaryAccount account;
    // The test is skipped when no temporary account can be made; why() gives the reason.
    if (!account.made()) GTEST_SKIP() << account.why();
    ScratchFolder scratch;
    SingleInstanceGuard first(kExecutable, scratch.path() / "velmora");
    ASSERT_TRUE(first.acquire());

    const fs::path firstLock = first.lockFile();
    // The lambda runs as the other user, and its report collects any way it could reach the first
    // user's lock or was stopped.
    const std::string report = velmora::testing::asUser(account.name(), [&] {
        unsetenv("VELMORA_HOME");
        unsetenv("XDG_DATA_HOME");
        std::string found;
        if (int fd = open(firstLock.c_str(), O_RDONLY); fd >= 0) {
            close(fd);
            found += "could open the first user's lock; ";
        }
        try {
            SingleInstanceGuard own(kExecutable, dataFolder());
            found += own.acquire() ? "acquired in " + own.lockFile().parent_path().string() : "refused";
        } catch (const std::exception& error) {
            found += error.what();
        }
        return found;
    });
    // Only this exact report passes: the first user's lock could not be opened, and the other user
    // acquired a guard in their own data folder.
    EXPECT_EQ(report, "acquired in " + (account.home() / ".local" / "share" / "velmora").string());
    // The first user still holds the lock after the other user's start.
    EXPECT_TRUE(first.acquire());
}

} // namespace
