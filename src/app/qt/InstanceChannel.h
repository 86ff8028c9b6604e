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
//
// The door is made as soon as the copy holds the lock (bindDoor), so that a second start
// during the start-up finds it; messages wait in the socket's queue until the window is
// ready and listen() takes the door over. Whatever a message leads to (a file opened, a
// question asked) runs from the event loop, after the socket's own handler has
// returned: a dialog's event loop may close and delete the socket meanwhile.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    InstanceChannel();

    // Makes the listening socket at the path and gives its descriptor, or -1 with `why`.
    // A socket of ours (a killed copy's) is replaced; anything else there (a file, a link,
    // another user's socket), or any socket in a folder that others may write to, is left
    // alone and the door stays shut. Call it before other threads start: the socket is
    // made open to its owner alone by the process's file mode mask, set for a moment.
    static int bindDoor(QString& why, const QString& path = defaultPath());
    // Starts taking the messages at the door that bindDoor made; false with `why`.
    bool listen(int door, QString& why);

    // How a second copy's hand-over went.
    enum class HandOverResult {
        taken,        // the running copy took the message
        notAnswering, // a copy listens at the door but did not take it in time
        nobodyListens // nothing listens at the door (none there, a stale or foreign file)
    };
    // A second copy hands `file` over (empty: the window forward only): it tries to reach
    // the door for `reachMs` (a running copy may be making it), then waits `answerMs` for
    // the answer; `why` says what went wrong.
    static HandOverResult handOver(const QString& file, int reachMs, int answerMs, QString& why,
                                   const QString& path = defaultPath());

    static QString defaultPath();

signals:
    // A message was taken: the file to open, or empty for the window alone. Emitted from
    // the event loop, never inside the socket's handler, so a slot may show a dialog.
    void requested(const QString& file);

private:
    void receive(QLocalSocket* socket);

    QLocalServer server_;
};
