#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The real program, started with its own runtime and settings folders; speech goes
// nowhere. A started program that shows its window reports it on standard output
// and ends (LIRAVO_STARTUP_BENCH), so the output tells whether a window appeared.
struct ProgramRuns : ::testing::Test {
    QTemporaryDir runtime;
    QTemporaryDir config;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("liravo")));
        QFile ini(config.filePath(QStringLiteral("liravo/liravo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LIRAVO]\naudio=none\n");
    }

    void prepare(QProcess& program, bool reportWindow)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        if (reportWindow)
            env.insert(QStringLiteral("LIRAVO_STARTUP_BENCH"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("LIRAVO_STARTUP_BENCH"));
        program.setProcessEnvironment(env);
        program.setProgram(QStringLiteral(LIRAVO_PROGRAM));
    }

    QString lockPath() const { return runtime.filePath(QStringLiteral("liravo.lock")); }
};

TEST_F(ProgramRuns, SecondCopyEndsSilentlyAndAKilledCopysLockIsTakenOver)
{
    QProcess first;
    prepare(first, false);
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    const QDeadlineTimer locked(20000);
    while (!QFile::exists(lockPath()) && !locked.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(lockPath()));

    QProcess second;
    prepare(second, true);
    second.start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray()); // no window was shown
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(lockPath())); // left behind by the killed copy

    QProcess third;
    prepare(third, true);
    third.start();
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(third.readAllStandardOutput().startsWith("startup_ms=")) << third.readAllStandardError().toStdString();
}

} // namespace
