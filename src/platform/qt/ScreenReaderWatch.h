#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QDBusMessage;

// Whether a screen reader runs on the desktop: an application named "orca" among those
// the accessibility registry knows, or a program named orca among those that listen to
// the registry's events (Orca does not always show itself as an application). Orca
// started by hand leaves the desktop's "screen reader enabled" flag as it was, so the
// registry is what counts. It is asked at start and again whenever an application or a
// listener comes or goes; every question is asynchronous, so the window never waits.
// Without a session bus or an accessibility bus, no screen reader runs.
class ScreenReaderWatch : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderWatch(QObject* parent = nullptr);

    // Connects to the accessibility bus and asks; running() follows once it answers.
    void start();
    bool running() const { return running_; }

    // Whether an application of this name is a screen reader.
    static bool isScreenReaderName(const QString& applicationName);
    // Whether the program with this command line (arguments separated by NUL, as
    // /proc/PID/cmdline holds it) is a screen reader: "orca", or a Python running it.
    static bool isScreenReaderCommand(const QByteArray& commandLine);

signals:
    // A screen reader started or ended.
    void runningChanged(bool running);

private slots:
    void registryChanged(const QDBusMessage& message);

private:
    void connectToBus(const QString& address);
    void askRegistry();
    void askNames(const QList<QPair<QString, QString>>& applications);
    void askListeners();
    void found(int round, bool screenReader);
    void settle(bool running);

    QString connectionName_;
    bool connected_ = false;
    bool running_ = false;
    int round_ = 0; // answers of an older round are ignored
    int pending_ = 0; // of the round's two questions, the applications and the listeners
    bool seen_ = false;
    QTimer again_;  // applications come and go in bursts: one question after the burst
};
