#include "app/qt/InstanceChannel.h"

#include "app/HandOver.h"
#include "app/qt/InstanceLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a sender may take to send its whole message.
constexpr int messageWaitMs = 1000;
// How often a second copy tries again while the running copy is still making its door.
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

// The sender has given up waiting and hung up: what it sent is not taken, as it has said
// that it was not.
bool senderGone(const QLocalSocket& socket)
{
    pollfd state{int(socket.socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP)) != 0;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool addressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray native = QFile::encodeName(path);
    address = {};
    if (native.isEmpty() || std::size_t(native.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    return true;
}

// A folder that only the user can write to: nobody else can have put anything in it.
bool privateFolder(const QString& folder)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Clears the door's place: nothing there, or a socket of ours in a private folder,
// which is removed (it was a killed copy's). Anything else stays, and so does the place.
bool clearDoorPlace(const QString& path, QString& why)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat there {};
    if (::lstat(native.constData(), &there) != 0) {
        if (errno == ENOENT)
            return true;
        why = systemError(errno);
        return false;
    }
    if (!S_ISSOCK(there.st_mode) || there.st_uid != ::getuid()) {
        why = QStringLiteral("%1 is not this program's socket, and is left as it is").arg(path);
        return false;
    }
    if (!privateFolder(QFileInfo(path).absolutePath())) {
        why = QStringLiteral("%1 lies in a folder that others may write to, and is left as it is").arg(path);
        return false;
    }
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        why = systemError(errno);
        return false;
    }
    return true;
}

// Sends the whole message; false when the other end is gone.
bool sendAll(int fd, const QByteArray& message)
{
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// What comes back up to its line end, the other end's hang-up or the deadline.
QByteArray answerOf(int fd, const QDeadlineTimer& deadline)
{
    QByteArray answer;
    while (!answer.contains('\n')) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[64];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    return answer;
}

} // namespace

InstanceChannel::InstanceChannel()
{
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            receive(socket);
    });
}

int InstanceChannel::bindDoor(QString& why, const QString& path)
{
    sockaddr_un address{};
    if (!addressOf(path, address)) {
        why = QStringLiteral("%1 is too long a path for a socket").arg(path);
        return -1;
    }
    if (!clearDoorPlace(path, why))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        why = systemError(errno);
        return -1;
    }
    const mode_t mask = ::umask(0077); // the socket is made open to its owner alone
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                       && ::listen(fd, SOMAXCONN) == 0;
    const int error = errno;
    ::umask(mask);
    if (!bound) {
        why = systemError(error);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool InstanceChannel::listen(int door, QString& why)
{
    if (door < 0)
        return false;
    if (!server_.listen(qintptr(door))) {
        why = server_.errorString();
        ::close(door);
        return false;
    }
    return true;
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
        if (!path || senderGone(*socket)) {
            socket->abort();
            return;
        }
        socket->write(handOver::taken.data(), handOver::taken.size());
        socket->disconnectFromServer();
        // Opening the file may ask a question, whose event loop would delete this socket
        // under its own handler: the request runs once the handler has returned.
        QMetaObject::invokeMethod(this, [this, file = *path] { emit requested(file); }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    QTimer::singleShot(messageWaitMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0)
        take();
}

InstanceChannel::HandOverResult InstanceChannel::handOver(const QString& file, int reachMs, int answerMs, QString& why,
                                                          const QString& path)
{
    sockaddr_un address{};
    if (!addressOf(path, address)) {
        why = QStringLiteral("%1 is too long a path for a socket").arg(path);
        return HandOverResult::nobodyListens;
    }
    // The running copy may be making its door: it does so a moment after taking the lock.
    const QDeadlineTimer reach(reachMs);
    int fd = -1;
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            why = systemError(errno);
            return HandOverResult::nobodyListens;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        const int error = errno;
        ::close(fd);
        if (reach.hasExpired()) {
            why = systemError(error);
            return HandOverResult::nobodyListens;
        }
        QThread::msleep(retryMs);
    }
    const bool sent = sendAll(fd, handOver::message(file));
    const QByteArray answer = sent ? answerOf(fd, QDeadlineTimer(answerMs)) : QByteArray();
    ::close(fd);
    if (answer == handOver::taken)
        return HandOverResult::taken;
    why = answer.isEmpty() ? QStringLiteral(u"%1秒待っても答えがありません").arg(answerMs / 1000)
                           : QStringLiteral(u"分からない答えが返りました");
    return HandOverResult::notAnswering;
}

QString InstanceChannel::defaultPath()
{
    return QFileInfo(InstanceLock::defaultPath()).dir().filePath(QStringLiteral("liravo.socket"));
}
