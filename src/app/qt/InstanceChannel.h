#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// The running LIRAVO's door for a second start: a local socket beside the instance
// lock in the user's runtime folder, open to its owner alone. A second `liravo FILE`
// hands the file over (handOver::message); `liravo` alone only brings the window
// forward. A message from another user, one that is not such a line, or one that does
// not come whole within a second is dropped unanswered.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const QString& path = defaultPath());

    // The copy that holds the instance lock opens the door; a socket left by a copy
    // that was killed is replaced. False when it cannot (the program runs on alone).
    bool listen();
    QString errorString() const { return server_.errorString(); }

    // A second copy hands `file` over (empty: the window forward only). True when the
    // running copy took it within `waitMs`; else `why` says what happened.
    static bool handOver(const QString& file, int waitMs, QString& why, const QString& path = defaultPath());

    static QString defaultPath();

signals:
    // A message was taken: the file to open, or empty for the window alone.
    void requested(const QString& file);

private:
    void receive(QLocalSocket* socket);

    QString path_;
    QLocalServer server_;
};
