#include "ui/wake_channel.h"

#include <QLocalSocket>
#include <QWidget>

namespace velmora::ui {

WakeChannel::WakeChannel(const std::string& name, QWidget& window) {
    const QString serverName = QString::fromStdString(name);
    QLocalServer::removeServer(serverName); // a socket left behind by a crashed instance
    server_.listen(serverName);
    connect(&server_, &QLocalServer::newConnection, this, [this, &window] {
        while (QLocalSocket* client = server_.nextPendingConnection()) client->deleteLater();
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
    });
}

void probudiPrvuInstancu(const std::string& name) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(name));
    socket.waitForConnected(1000);
    socket.disconnectFromServer();
}

} // namespace velmora::ui
