#pragma once

// An X server of our own (Xvfb) for an end-to-end test, and the desktop tools that
// drive the real program on it: key presses (xdotool) and the clipboard (xclip).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <functional>

// Polls the condition until it holds or the time is up.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Picks a free display number and tells it once the server accepts connections;
// the server ends with the object.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        server_.start();
        if (!server_.waitForStarted(10000))
            return;
        waitUntil([this] {
            server_.waitForReadyRead(100);
            output_ += server_.readAllStandardOutput();
            return output_.contains('\n') || server_.state() != QProcess::Running;
        });
        if (output_.contains('\n'))
            name_ = QStringLiteral(":") + QString::fromLatin1(output_.trimmed());
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    QString name() const { return name_; }

private:
    QProcess server_;
    QByteArray output_;
    QString name_;
};

struct ToolResult {
    int exitCode = -1;
    QString out;
};

// Runs a tool in the environment to its end (ten seconds at most), the input on its
// standard input.
inline ToolResult runTool(const QProcessEnvironment& env, const QString& program, const QStringList& arguments,
                          const QByteArray& input = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    ToolResult result;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(2000);
        return result;
    }
    result.exitCode = p.exitCode();
    result.out = QString::fromUtf8(p.readAllStandardOutput());
    return result;
}
