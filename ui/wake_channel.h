#pragma once
// A second start of the program asks the first one, through the local socket beside its
// single-instance lock (core/single_instance.h), to bring its window forward; the first
// answers once it has, so that the second knows whether it may end quietly.

#include <QLocalServer>
#include <filesystem>

class QWidget;

namespace velmora::ui {

class WakeChannel : public QObject {
  public:
    // Listens at `socketPath` from now on, whichever window is open (the company selection, a
    // message box, the main window); only the owner of the data folder can connect.
    explicit WakeChannel(const std::filesystem::path& socketPath);
    bool listening() const { return server_.isListening(); }
    QString error() const { return server_.errorString(); }

  private:
    QLocalServer server_;
};

// Called by a second instance: true when the first one answered that its window came forward.
bool probudiPrvuInstancu(const std::filesystem::path& socketPath);

} // namespace velmora::ui
