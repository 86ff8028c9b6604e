// The sound-server sink when the server is not there, goes away, comes back or stops taking
// sound: the program goes on, says so once, keeps time, and is heard again once it can be. Each
// test runs a sound server of its own (pulseaudio with a null sink) and skips without one.

#include "character/qt/MonitorRecorder.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/PulseSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

// A sound server that the test starts, ends, pauses and starts again at the same address.
class OwnSoundServer {
public:
    ~OwnSoundServer() { end(); }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

    QByteArray address() const { return "unix:" + QFile::encodeName(dir_.filePath(QStringLiteral("native"))); }

    // True once it takes connections.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProgram(QStringLiteral("pulseaudio"));
        server_.setArguments({QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
                              QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                              QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                              QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                                  + dir_.filePath(QStringLiteral("native"))});
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start();
        if (!server_.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            PulseSink probe(QString::fromLocal8Bit(address()));
            if (probe.waitForServer(1s))
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void end()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(5000);
    }

    void pause(bool paused) { ::kill(pid_t(server_.processId()), paused ? SIGSTOP : SIGCONT); }

private:
    QTemporaryDir dir_;
    QProcess server_;
};

// The sound server that the user's programs reach, for as long as this lives.
class ServerInEnvironment {
public:
    explicit ServerInEnvironment(const QByteArray& address)
        : had_(qEnvironmentVariableIsSet("PULSE_SERVER")), before_(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", address);
    }
    ~ServerInEnvironment() { had_ ? qputenv("PULSE_SERVER", before_) : qunsetenv("PULSE_SERVER"); }

private:
    const bool had_;
    const QByteArray before_;
};

// The character speaking beeps through a sink on the test's server.
struct Rig {
    ToneEngine engine;
    std::unique_ptr<SoundDeviceSink> sink;
    SpeechCharacter character{engine, *sink};

    explicit Rig(const QByteArray& server, std::chrono::milliseconds stallMargin = PulseSink::defaultStallMargin)
        : Rig(std::make_unique<PulseSink>(QString::fromLocal8Bit(server), stallMargin))
    {
    }

    explicit Rig(std::unique_ptr<SoundDeviceSink> deviceSink) : sink(std::move(deviceSink))
    {
        EXPECT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
        EXPECT_TRUE(character.setLanguageId(1040).ok());
    }

    // Speaks and waits for the end: how long that took, or -1 when it did not end.
    qint64 say(const QString& text, int timeoutMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        character.speak(text);
        return character.waitUntilIdle(timeoutMs) ? t.elapsed() : -1;
    }
};

constexpr qint64 wordMs = ToneEngine::samplesPerWord * 1000 / ToneEngine::rate;

QString words(int count)
{
    return QStringLiteral("w ").repeated(count);
}

// How much loud sound the server's monitor took while the words were said.
double secondsHeard(OwnSoundServer& server, Rig& rig, const QString& text)
{
    MonitorRecorder ear(ToneEngine::rate, server.address());
    if (!ear.ok())
        return -1;
    const auto began = MonitorRecorder::Clock::now();
    EXPECT_GE(rig.say(text), 0);
    const std::vector<int16_t> heard = ear.samples(ear.indexAt(began), ear.indexAt(MonitorRecorder::Clock::now() + 200ms));
    const auto loud = std::count_if(heard.begin(), heard.end(), [](int16_t s) { return std::abs(s) >= 1000; });
    return double(loud) / ToneEngine::rate;
}

size_t lines(const std::string& text)
{
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// The program's own choice of sink, made while no server runs: it keeps trying the server.
TEST(PulseSink, WithoutAServerAtStartSpeechKeepsTimeWithOneWarningAndIsHeardOnceOneStarts)
{
    if (!OwnSoundServer::available())
        GTEST_SKIP() << "no pulseaudio on this machine";
    OwnSoundServer server; // not started yet
    const ServerInEnvironment user(server.address());
    Rig rig(makeDeviceSink());
    testing::internal::CaptureStderr();
    const qint64 first = rig.say(words(5));
    const qint64 second = rig.say(words(3));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_GE(first, 5 * wordMs - 5); // the balloon stays up as long as the words take
    EXPECT_GE(second, 3 * wordMs - 5);
    EXPECT_TRUE(rig.sink->isSilent());
    EXPECT_EQ(lines(warnings), 1u) << warnings;
    EXPECT_NE(warnings.find("no sound server"), std::string::npos) << warnings;

    ASSERT_TRUE(server.start());
    std::this_thread::sleep_for(1100ms); // a new connection is tried at most once a second
    EXPECT_GT(secondsHeard(server, rig, words(5)), 0.3);
    EXPECT_FALSE(rig.sink->isSilent());
}

TEST(PulseSink, AServerThatGoesAwayMidUtteranceIsSaidOnceAndSpeechIsHeardAgainWhenItIsBack)
{
    if (!OwnSoundServer::available())
        GTEST_SKIP() << "no pulseaudio on this machine";
    OwnSoundServer server;
    ASSERT_TRUE(server.start());
    Rig rig(server.address());
    ASSERT_TRUE(static_cast<PulseSink&>(*rig.sink).waitForServer(2s));
    EXPECT_GT(secondsHeard(server, rig, words(3)), 0.2);

    testing::internal::CaptureStderr();
    QElapsedTimer t;
    t.start();
    rig.character.speak(words(20)); // two seconds
    std::this_thread::sleep_for(500ms);
    server.end();
    const bool ended = rig.character.waitUntilIdle(10000);
    const qint64 took = t.elapsed();
    const qint64 whileGone = rig.say(words(3));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended);
    EXPECT_GE(took, 20 * wordMs - 100); // the rest kept its time in silence
    EXPECT_LT(took, 20 * wordMs + 1500);
    EXPECT_GE(whileGone, 3 * wordMs - 5);
    EXPECT_TRUE(rig.sink->isSilent());
    EXPECT_EQ(lines(warnings), 1u) << warnings;
    EXPECT_NE(warnings.find("the sound server went away"), std::string::npos) << warnings;

    ASSERT_TRUE(server.start());
    std::this_thread::sleep_for(1100ms);
    EXPECT_GT(secondsHeard(server, rig, words(5)), 0.3);
    EXPECT_FALSE(rig.sink->isSilent());
}

TEST(PulseSink, AServerThatStopsTakingSoundHoldsTheQueueNoLongerThanTheSpeechAndAMargin)
{
    if (!OwnSoundServer::available())
        GTEST_SKIP() << "no pulseaudio on this machine";
    OwnSoundServer server;
    ASSERT_TRUE(server.start());
    // Listening keeps the null sink awake: an idle one may sleep two seconds before it plays.
    MonitorRecorder ear(ToneEngine::rate, server.address());
    constexpr auto margin = 500ms;
    Rig rig(server.address(), margin);
    ASSERT_GE(rig.say(words(1)), 0);

    testing::internal::CaptureStderr();
    server.pause(true);
    const qint64 took = rig.say(words(10));
    server.pause(false);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_GE(took, 0) << "drain waited for ever";
    EXPECT_LT(took, 10 * wordMs + margin.count() + 1000);
    EXPECT_EQ(lines(warnings), 1u) << warnings;
    EXPECT_NE(warnings.find("stopped taking sound"), std::string::npos) << warnings;
    // The server goes on: so does speech.
    EXPECT_GT(secondsHeard(server, rig, words(5)), 0.3);
}

// As the program starts: the stream (and the spare that a stop in the middle of speech will
// take) is opened ahead of the greeting, once the server answers, and the first utterance plays
// through that stream instead of opening another.
TEST(PulseSink, APreparedStreamIsOpenBeforeTheFirstUtteranceAndCarriesIt)
{
    if (!OwnSoundServer::available() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "no pulseaudio or pactl on this machine";
    OwnSoundServer server;
    ASSERT_TRUE(server.start());
    // The server's numbers of the playback streams it holds.
    const auto streams = [&server] {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + QString::fromLocal8Bit(server.address()),
                                              QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        pactl.waitForFinished(5000);
        QStringList numbers;
        for (const QByteArray& line : pactl.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                numbers.append(QString::fromLatin1(line.split('\t').first()));
        return numbers;
    };
    MonitorRecorder ear(ToneEngine::rate, server.address());
    Rig rig(server.address());
    EXPECT_TRUE(streams().isEmpty());
    rig.sink->prepare(ToneEngine::rate);
    QStringList opened;
    for (int i = 0; i < 100 && opened.size() < 2; ++i) {
        std::this_thread::sleep_for(20ms);
        opened = streams();
    }
    ASSERT_EQ(opened.size(), 2) << "prepare did not open the stream and its spare";
    EXPECT_GT(secondsHeard(server, rig, words(5)), 0.3);
    EXPECT_EQ(streams(), opened) << "the first utterance opened a stream of its own";
}
