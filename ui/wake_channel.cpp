#include "ui/wake_channel.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>

namespace velmora::ui {

namespace {

constexpr char kAnswer = '1';

// The window the user works in: a modal dialog above everything, else a visible window.
QWidget* windowToRaise() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
            return widget;
    return nullptr;
}

void bringForward(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace

WakeChannel::WakeChannel(const std::filesystem::path& socketPath) {
    const QString path = QString::fromStdString(socketPath.string());
    // Only this instance holds the lock beside the socket, so a socket there is one left
    // behind by a crashed instance.
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(path);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_.nextPendingConnection()) {
            // With no window yet the start is still on its way to showing one.
            if (QWidget* window = windowToRaise()) bringForward(*window);
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            client->write(&kAnswer, 1);
            client->disconnectFromServer();
        }
    });
}

bool probudiPrvuInstancu(const std::filesystem::path& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath.string()));
    if (!socket.waitForConnected(2000)) return false;
    // The running instance answers from its event loop; a busy one gets a few seconds.
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(5000)) return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kAnswer;
}

} // namespace velmora::ui
