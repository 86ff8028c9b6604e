/*
 * Checks how the sound device sink copes with failure: a stream that will not restart after a
 * stop, a device that cannot reopen, a device that stops taking samples, and a machine with no
 * output at all. Most tests drive the sink through a fake stream whose behaviour the test flips
 * between utterances, and they check timing, bytes played and the number of warning lines. The
 * remaining tests use a real output when one exists, tear everything down mid-sentence in the
 * program's order, and check which sink the factory builds for each setting.
 */
#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/WavFileSink.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/DeviceSink.h"
#include "character/qt/ParrotWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

// True when Qt lists no audio outputs; the no-device test and the real-device test each skip on
// the opposite answer.
bool noSoundDevice()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

// A sound device that the test controls: whether its streams open, start again after a
// stop, and take samples. A stream that plays takes everything at once; the sink then
// waits the time the samples sound.
struct FakeDevice {
    // Every field is read and written under this lock, both by FakeStream and by the test's set()
    // and played().
    std::mutex mutex;
    int opens = 0;
    qint64 bytesPlayed = 0;
    bool openFails = false;
    bool restartFails = false;
    bool stalled = false;

    // A pointer to member lets one locked setter serve all three flags, as in
    // set(&FakeDevice::stalled, true).
    void set(bool FakeDevice::*flag, bool value)
    {
        std::lock_guard lock(mutex);
        this->*flag = value;
    }
    qint64 played()
    {
        std::lock_guard lock(mutex);
        return bytesPlayed;
    }
};

class FakeStream : public PcmStream {
public:
    explicit FakeStream(FakeDevice& device) : device_(device) {}

    // Counts every open, including one made after a failed restart, so a test can tell a restart
    // from a reopen.
    bool open(int) override
    {
        std::lock_guard lock(device_.mutex);
        ++device_.opens;
        return !device_.openFails;
    }
    // A restart is not counted in opens, which is why the first test expects exactly two opens.
    bool restart() override
    {
        std::lock_guard lock(device_.mutex);
        return !device_.restartFails;
    }
    // A working device offers 1 << 20 bytes (1 MiB), so a whole utterance is written in one go; a
    // stalled one offers nothing.
    qint64 bytesFree() const override
    {
        std::lock_guard lock(device_.mutex);
        return device_.stalled ? 0 : 1 << 20;
    }
    // The samples themselves are dropped; only their byte count is kept. While stalled nothing is
    // taken, so stalled speech never adds to bytesPlayed.
    qint64 write(const char*, qint64 size) override
    {
        std::lock_guard lock(device_.mutex);
        if (device_.stalled)
            return 0;
        device_.bytesPlayed += size;
        return size;
    }
    QString why() const override { return QStringLiteral("fake device failure"); }

private:
    // Held by reference, so the device must outlive every stream; FakeDeviceRig declares device
    // before sink so the sink and its streams are destroyed first.
    FakeDevice& device_;
};

// Handed to the sink below; the stalled-device test expects the wait to be the speech time plus
// exactly this margin.
constexpr std::chrono::milliseconds stallMargin{300};

// The character speaking through a device sink on the fake device.
struct FakeDeviceRig {
    FakeDevice device;
    ToneEngine engine;
    // Each call makes a fresh FakeStream on the same device, so the device's counters span
    // reopens.
    DeviceSink sink{[this] { return std::make_unique<FakeStream>(device); }, stallMargin};
    SpeechCharacter character{engine, sink};

    FakeDeviceRig()
    {
        EXPECT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
        EXPECT_TRUE(character.setLanguageId(1040).ok());
    }
    // Speaks and waits for the end; how long that took, or -1 when it did not end.
    qint64 say(const QString& text, int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        character.speak(text);
        // waitUntilIdle returning false gives -1, so a hung drain shows up as a negative time
        // rather than a long one.
        return character.waitUntilIdle(timeoutMs) ? t.elapsed() : -1;
    }
};

// Two bytes per sample, so one word of tone is this many bytes written to the stream.
constexpr qint64 wordBytes = ToneEngine::samplesPerWord * 2;
// Integer division can round down, which is one reason the timing checks allow 5 ms under whole
// multiples of this.
constexpr qint64 wordMs = ToneEngine::samplesPerWord * 1000 / ToneEngine::rate;

} // namespace

TEST(DeviceSink, AStreamThatDoesNotStartAgainAfterAStopIsOpenedAnewAndLaterSpeechPlays)
{
    FakeDeviceRig rig;
    EXPECT_GE(rig.say(QStringLiteral("w w")), 2 * wordMs - 5);
    EXPECT_EQ(rig.device.played(), 2 * wordBytes);

    // With restart failing, the stop must lead the sink to open a new stream (opens becomes 2)
    // rather than go silent.
    rig.device.set(&FakeDevice::restartFails, true);
    EXPECT_TRUE(rig.character.stop().ok());
    EXPECT_GE(rig.say(QStringLiteral("w")), wordMs - 5);
    EXPECT_EQ(rig.device.played(), 3 * wordBytes);
    EXPECT_EQ(rig.device.opens, 2);
    EXPECT_FALSE(rig.sink.isSilent());
}

TEST(DeviceSink, ADeviceThatCannotStartAgainGoesSilentWithOneWarningAndKeepsTime)
{
    FakeDeviceRig rig;
    ASSERT_GE(rig.say(QStringLiteral("w")), 0);
    rig.device.set(&FakeDevice::restartFails, true);
    // Both restart and open now fail, so after the stop the sink has no working stream for the
    // next utterances.
    rig.device.set(&FakeDevice::openFails, true);
    testing::internal::CaptureStderr();
    rig.character.stop();
    const qint64 took = rig.say(QStringLiteral("w w w"));
    rig.say(QStringLiteral("w"));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rig.sink.isSilent());
    EXPECT_GE(took, 3 * wordMs - 5); // the balloon stays up as long as the words take
    // The upper bound shows the three words were timed in silence rather than left to run into the
    // 5 s timeout.
    EXPECT_LT(took, 3000);
    // One warning line across both utterances: the failure is reported once, not once per
    // utterance.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("the sound device failed"), std::string::npos) << warnings;
    // Only the word spoken before the failure ever reached the device.
    EXPECT_EQ(rig.device.played(), wordBytes);
}

TEST(DeviceSink, AStalledDeviceHoldsTheQueueNoLongerThanTheSpeechAndAMargin)
{
    FakeDeviceRig rig;
    rig.device.set(&FakeDevice::stalled, true);
    testing::internal::CaptureStderr();
    const qint64 took = rig.say(QStringLiteral("w w"));
    const qint64 again = rig.say(QStringLiteral("w"));
    const std::string warnings = testing::internal::GetCapturedStderr();
    // ASSERT, so the timing checks below are not made against the -1 of a drain that never ended.
    ASSERT_GE(took, 0) << "drain waited for ever";
    EXPECT_GE(took, 2 * wordMs + stallMargin.count() - 5);
    EXPECT_LT(took, 2 * wordMs + stallMargin.count() + 2000);
    EXPECT_GE(again, 0);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("stopped taking sound"), std::string::npos) << warnings;

    // The device recovers: the next utterance is heard.
    rig.device.set(&FakeDevice::stalled, false);
    EXPECT_GE(rig.say(QStringLiteral("w w w")), 3 * wordMs - 5);
    // Exactly three words: nothing from the stalled utterances was queued up and replayed after
    // recovery.
    EXPECT_EQ(rig.device.played(), 3 * wordBytes);
}

TEST(DeviceSink, WithoutASoundDeviceSpeechGoesNowhereWithOneWarning)
{
    if (!noSoundDevice())
        GTEST_SKIP() << "this machine has a sound device";
    ToneEngine engine;
    DeviceSink sink;
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    testing::internal::CaptureStderr();
    QElapsedTimer t;
    t.start();
    character.speak(QStringLiteral("one two three"));
    character.speak(QStringLiteral("four"));
    const bool idle = character.waitUntilIdle(5000);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(idle);
    EXPECT_GE(t.elapsed(), 4 * wordMs - 5); // silent speech keeps time
    EXPECT_TRUE(sink.isSilent());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("no sound device"), std::string::npos);
    // Both utterances still reached the engine even though nothing could play them.
    EXPECT_EQ(engine.callsSoFar().size(), 2u);
}

TEST(DeviceSink, PlaysOnADeviceAndStopsAtOnce)
{
    if (noSoundDevice())
        GTEST_SKIP() << "no sound device on this machine";
    ToneEngine engine;
    DeviceSink sink;
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    // At roughly 100 ms per word this sounds for about half a second, so it cannot be idle after
    // 200 ms.
    character.speak(QStringLiteral("w w w w w")); // half a second
    EXPECT_FALSE(character.waitUntilIdle(200));   // still sounding
    // A new stream may take nothing at first (1.8 s on pulseaudio's null sink).
    EXPECT_TRUE(character.waitUntilIdle(10000));
    EXPECT_FALSE(sink.isSilent());
    character.speak(QStringLiteral("w ").repeated(100)); // ten seconds
    EXPECT_FALSE(character.waitUntilIdle(200));
    character.stop();
    // Ten seconds of queued words must end within a second of the stop.
    EXPECT_TRUE(character.waitUntilIdle(1000));
}

// As the program ends when its window closes mid-sentence: the character goes first, then
// the parrot, the engine and the sink (with a sound device or without one).
TEST(DeviceSink, ClosingTheWindowMidSentenceEndsAtOnce)
{
    ToneEngine engine;
    auto sink = makeDeviceSink();
    auto parrot = std::make_unique<ParrotWindow>();
    auto character = std::make_unique<SpeechCharacter>(engine, *sink, parrot.get());
    ASSERT_TRUE(character->load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character->setLanguageId(1040).ok());
    character->show();
    character->speak(QStringLiteral("w ").repeated(100)); // ten seconds
    // Called right after speak, while the utterance is still queued.
    character->hide();
    QElapsedTimer t;
    t.start();
    // Events are pumped until the balloon shows text, which means the sentence is actually under
    // way before teardown begins.
    while (parrot->balloonText().isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(parrot->balloonText().isEmpty());

    t.restart();
    character.reset();
    // Runs events still queued once the character is gone, before the parrot they may refer to is
    // destroyed.
    QCoreApplication::processEvents();
    parrot.reset();
    sink.reset();
    // The whole teardown, with most of ten seconds of speech pending, must take under a second.
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(AudioSinkFactory, SettingChoosesTheSink)
{
    QTemporaryDir dir;
    QString warning;
    const QString wavPath = dir.filePath(QStringLiteral("speech.WAV"));
    // An upper-case .WAV suffix still selects the file sink, and the file already exists once the
    // sink is made.
    EXPECT_NE(dynamic_cast<WavFileSink*>(makeAudioSink(wavPath, &warning).get()), nullptr);
    EXPECT_TRUE(QFile::exists(wavPath));
    EXPECT_NE(dynamic_cast<NullSink*>(makeAudioSink(QStringLiteral("none"), &warning).get()), nullptr);
    // The warning was never cleared above, so neither call may have written to it.
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_NE(dynamic_cast<SoundDeviceSink*>(makeAudioSink(QString(), &warning).get()), nullptr);
    EXPECT_TRUE(warning.isEmpty());

    // An unwritable path falls back to the null sink, and the warning names the path.
    EXPECT_NE(dynamic_cast<NullSink*>(makeAudioSink(QStringLiteral("/nonexistent/dir/x.wav"), &warning).get()), nullptr);
    EXPECT_TRUE(warning.contains(QStringLiteral("/nonexistent/dir/x.wav")));
    warning.clear();
    // An unknown word falls back to the device sink, and the warning names the word.
    EXPECT_NE(dynamic_cast<SoundDeviceSink*>(makeAudioSink(QStringLiteral("loud"), &warning).get()), nullptr);
    EXPECT_TRUE(warning.contains(QStringLiteral("loud")));
}
