#include "app/qt/InstanceChannel.h"

#include "app/HandOver.h"
#include "app/qt/InstanceLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long a sender may take to send its whole message.
constexpr int messageWaitMs = 1000;
// How often a second copy tries again while the running copy is still starting.
constexpr int retryMs = 50;

// The user that runs the program at the other end, or -1 when it cannot be told.
long long peerUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return credentials.uid;
}

} // namespace

InstanceChannel::InstanceChannel(const QString& path) : path_(path)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            receive(socket);
    });
}

bool InstanceChannel::listen()
{
    // Only the copy holding the lock gets here: a socket at the path is a dead copy's.
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void InstanceChannel::receive(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (peerUser(*socket) != ::getuid()) {
        socket->abort();
        return;
    }
    // The message is taken when its line end comes; more than a message is dropped.
    const auto take = [this, socket] {
        const QByteArray received = socket->peek(handOver::longestPath + 2);
        const qsizetype end = received.indexOf('\n');
        if (end < 0) {
            if (received.size() > handOver::longestPath)
                socket->abort();
            return;
        }
        const std::optional<QString> path = handOver::pathOf(socket->readAll());
        if (!path) {
            socket->abort();
            return;
        }
        socket->write(handOver::taken.data(), handOver::taken.size());
        socket->disconnectFromServer();
        emit requested(*path);
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    QTimer::singleShot(messageWaitMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0)
        take();
}

bool InstanceChannel::handOver(const QString& file, int waitMs, QString& why, const QString& path)
{
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // The running copy may still be starting: its door opens a moment after its lock.
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired()) {
            why = socket.errorString();
            return false;
        }
        QThread::msleep(retryMs);
    }
    const QByteArray message = handOver::message(file);
    socket.write(message);
    QByteArray answer;
    while (!answer.contains('\n') && socket.state() == QLocalSocket::ConnectedState
           && socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
        answer += socket.readAll();
    answer += socket.readAll();
    if (answer == handOver::taken)
        return true;
    why = answer.isEmpty() ? QStringLiteral("no answer") : QStringLiteral("an unknown answer");
    return false;
}

QString InstanceChannel::defaultPath()
{
    return QFileInfo(InstanceLock::defaultPath()).dir().filePath(QStringLiteral("liravo.socket"));
}
