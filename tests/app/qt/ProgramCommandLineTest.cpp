// The liravo program as a user meets it from a terminal: --help without a display
// and with a copy already running, and a settings path that is not a regular file.

#include "app/qt/InstanceLock.h"
#include "base/Languages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Holds what a finished or killed run left. An exit code of -1 stands for no normal exit.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program named by the LIRAVO_PROGRAM macro with the given arguments and environment,
// waits up to 30 seconds, and kills it if it has not finished. The output is read only after the
// run ends, as UTF-8.
ProgramRun runProgram(const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProgram(QStringLiteral(LIRAVO_PROGRAM));
    program.setArguments(arguments);
    program.start();
    ProgramRun run;
    run.finished = program.waitForFinished(30000);
    // After a kill the process is waited on again for up to 5 seconds, so its output can still be
    // read.
    if (!run.finished) {
        program.kill();
        program.waitForFinished(5000);
    }
    // A crash or a kill is recorded as -1 rather than as an exit code that means nothing.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

TEST(ProgramCommandLine, HelpNeedsNoDisplayAndIgnoresARunningCopy)
{
    QTemporaryDir runtime;
    QTemporaryDir config;
    // Taking the lock in the runtime folder plays the part of a copy already running, because the
    // program is given that folder as XDG_RUNTIME_DIR.
    InstanceLock running(runtime.filePath(QStringLiteral("liravo.lock")));
    ASSERT_TRUE(running.acquire());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables and no platform chosen, --help must answer without opening a
    // window.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1StringView(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    const ProgramRun help = runProgram({QStringLiteral("--help")}, env);
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    for (const char* word : {"--help", "--version", "liravo-read", "liravo-convert"})
        EXPECT_TRUE(help.out.contains(QLatin1StringView(word))) << word;
    // The help names the settings file under XDG_CONFIG_HOME, so a fresh config folder shows up in
    // the output.
    EXPECT_TRUE(help.out.contains(config.filePath(QStringLiteral("liravo/liravo.ini")))) << help.out.toStdString();
    // Every language from index 0 to lang::count - 1 must be named by the help.
    for (int index = 0; index < lang::count; ++index)
        EXPECT_TRUE(help.out.contains(languageName(index))) << index;

    const ProgramRun version = runProgram({QStringLiteral("--version")}, env);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("liravo "))) << version.out.toStdString();
}

TEST(ProgramCommandLine, FifoAsTheSettingsFileDoesNotBlockTheStart)
{
    QTemporaryDir runtime;
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("liravo")));
    const QString fifo = config.filePath(QStringLiteral("liravo/liravo.ini"));
    // Opening a FIFO for reading blocks until a writer opens it, and no writer ever does here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window be shown without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("LIRAVO_STARTUP_BENCH"), QStringLiteral("1")); // ends once the window is shown

    const ProgramRun run = runProgram({}, env);
    // If opening the FIFO blocks, the 30-second limit turns the hang into a failure.
    ASSERT_TRUE(run.finished) << "the start blocked on the FIFO";
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("startup_ms="))) << run.out.toStdString();
    EXPECT_EQ(run.err.count(fifo), 1) << run.err.toStdString(); // one line names it
}
