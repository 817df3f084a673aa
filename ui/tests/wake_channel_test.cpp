// The wake socket of the first instance: a second start is answered only when the first
// one's window came forward; a socket nobody answers on tells the second start so.

#include "ui/wake_channel.h"

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using velmora::ui::probudiPrvuInstancu;
using velmora::ui::WakeChannel;

// A unique directory made by mkdtemp under /tmp for one test, removed with everything in it when
// the object is destroyed; socket() names the wake socket inside it.
class ScratchFolder {
  public:
    ScratchFolder() {
        char pattern[] = "/tmp/velmora-wake.XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    fs::path socket() const { return path_ / "instance.wake"; }

  private:
    fs::path path_;
};

// The second start's call, while this process's event loop serves the first instance's side.
bool wakeWhileServing(const fs::path& socket) {
    // probudiPrvuInstancu runs on another thread because the first instance's side answers only
    // through this thread's event loop. Waiting in 5 ms slices while processing events keeps that
    // side serving until the call returns; blocking on get() alone would leave the connection
    // unanswered.
    auto answered = std::async(std::launch::async, [socket] { return probudiPrvuInstancu(socket); });
    while (answered.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answered.get();
}

// A Unix socket bound at `path`; listening or not, it answers nothing.
int boundSocket(const fs::path& path, bool listening) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sizeof(sun_path) - 1 characters are copied, so the zero-initialised last byte stays
    // as the terminator.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Throws when the bind fails, or when listen fails on a socket asked to listen.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listening && listen(fd, 1) != 0))
        throw std::runtime_error("bind " + path.string());
    return fd;
}

TEST(WakeChannel, TheFirstInstanceComesForwardAndAnswers) {
    ScratchFolder folder;
    QWidget window;
    window.show();
    // The window starts minimised, so that its coming forward can be seen afterwards as
    // isMinimized() turning false.
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    WakeChannel channel(folder.socket());
    ASSERT_TRUE(channel.listening()) << channel.error().toStdString();
    struct stat info {};
    ASSERT_EQ(stat(folder.socket().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // None of the group or other permission bits may be set on the socket file.
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the owner may connect";

    EXPECT_TRUE(wakeWhileServing(folder.socket()));
    EXPECT_FALSE(window.isMinimized());
    // A second wake on the same channel must be answered as well, not only the first one.
    EXPECT_TRUE(wakeWhileServing(folder.socket())) << "every further start is answered too";
}

TEST(WakeChannel, ASocketLeftByACrashedInstanceIsTakenOver) {
    ScratchFolder folder;
    // Binding and then closing leaves a socket file on disk with no listener behind it, as a
    // crashed instance would leave it; the WakeChannel must still come up listening at that path.
    close(boundSocket(folder.socket(), false));
    WakeChannel channel(folder.socket());
    EXPECT_TRUE(channel.listening()) << channel.error().toStdString();
    EXPECT_TRUE(wakeWhileServing(folder.socket()));
}

TEST(WakeChannel, NoAnswerIsToldToTheSecondStart) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
    } cases[] = {
        {"nothing at the socket's place", [](const fs::path&) {}},
        {"a socket left by a crashed instance",
         [](const fs::path& socket) { close(boundSocket(socket, false)); }},
        {"a listener that hangs up without answering",
         [](const fs::path& socket) {
             // The listener thread accepts one connection and closes it at once, so the waking
             // side sees the connection end without an answer.
             int listener = boundSocket(socket, true);
             std::thread([listener] {
                 close(accept(listener, nullptr, nullptr));
                 close(listener);
             }).detach();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        c.prepare(folder.socket());
        // Each case must make the second start report that nobody answered.
        EXPECT_FALSE(probudiPrvuInstancu(folder.socket()));
    }
}

} // namespace
