#pragma once
// A second start of the program asks the first one, through a local socket named after
// the executable, to bring its window forward; then it exits.

#include <QLocalServer>

#include <string>

class QWidget;

namespace velmora::ui {

class WakeChannel : public QObject {
  public:
    WakeChannel(const std::string& name, QWidget& window);

  private:
    QLocalServer server_;
};

// Called by a second instance; harmless when nobody listens.
void probudiPrvuInstancu(const std::string& name);

} // namespace velmora::ui
