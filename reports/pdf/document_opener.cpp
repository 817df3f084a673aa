#include "reports/pdf/document_opener.h"

#include "core/prompt.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora::pdf {

namespace {

constexpr const char* kOpener = "xdg-open";
// The opener usually hands the file over and ends at once; with some desktops it stays
// until the viewer closes. Past this wait it is taken to have found a viewer.
constexpr int kOpenerWaitMilliseconds = 5000;
constexpr int kPollMilliseconds = 50;

std::optional<std::string> FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Runs the opener in a grandchild so that a viewer the opener keeps waiting for never
// leaves a zombie behind: the middle process reports the opener's exit status, or success
// when the opener is still running after the wait, and the grandchild is adopted by init.
// Between fork and exec only async-signal-safe calls are made.
int RunOpener(const std::string& opener, const std::string& file) {
    char* const arguments[] = {const_cast<char*>(kOpener), const_cast<char*>(file.c_str()), nullptr};
    const pid_t middle = fork();
    if (middle < 0) return -1;
    if (middle == 0) {
        const pid_t child = fork();
        if (child < 0) _exit(126);
        if (child == 0) {
            execve(opener.c_str(), arguments, environ);
            _exit(127);
        }
        const timespec pause{0, kPollMilliseconds * 1000000L};
        for (int waited = 0; waited < kOpenerWaitMilliseconds; waited += kPollMilliseconds) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
            nanosleep(&pause, nullptr);
        }
        _exit(0);
    }
    int status = 0;
    if (waitpid(middle, &status, 0) != middle || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

bool OpenWithDesktopViewer(const std::filesystem::path& file, Prompt& prompt) {
    const auto opener = FindOnPath(kOpener);
    if (opener && RunOpener(*opener, std::filesystem::absolute(file).string()) == 0) return true;
    prompt.message("Na ovom računaru nije pronađen program za pregled PDF dokumenata.\n"
                   "Dokument je sačuvan u fajlu: " +
                   std::filesystem::absolute(file).string());
    return false;
}

} // namespace velmora::pdf
