#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QDBusMessage;

// Whether a screen reader runs on the desktop: an application named "orca" among those
// the accessibility registry knows. Orca started by hand leaves the desktop's
// "screen reader enabled" flag as it was, so the registry's list is what counts.
// The list is asked for at start and again whenever an application comes or goes on
// the accessibility bus; every question is asynchronous, so the window never waits.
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

signals:
    // A screen reader started or ended.
    void runningChanged(bool running);

private slots:
    void registryChanged(const QDBusMessage& message);

private:
    void connectToBus(const QString& address);
    void askRegistry();
    void askNames(const QList<QPair<QString, QString>>& applications);
    void settle(bool running);

    QString connectionName_;
    bool connected_ = false;
    bool running_ = false;
    int round_ = 0; // answers of an older round are ignored
    QTimer again_;  // applications come and go in bursts: one question after the burst
};
