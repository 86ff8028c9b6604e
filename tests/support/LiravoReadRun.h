#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the command-line reader as a script would make it: its exit code (-1 when
// it crashed or was killed after two minutes), what it wrote, and what it said.
struct ReadRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

inline ReadRun liravoRead(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess p;
    p.setProgram(QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"));
    p.setArguments(arguments);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(p.readAllStandardError()), out};
}
