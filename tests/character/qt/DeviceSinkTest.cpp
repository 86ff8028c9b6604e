#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/WavFileSink.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/DeviceSink.h"

#include <QDir>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

bool noSoundDevice()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

} // namespace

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
    character.speak(QStringLiteral("one two three"));
    character.speak(QStringLiteral("four"));
    const bool idle = character.waitUntilIdle(5000);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(idle);
    EXPECT_TRUE(sink.isSilent());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("no sound device"), std::string::npos);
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
    character.speak(QStringLiteral("w w w w w")); // half a second
    EXPECT_FALSE(character.waitUntilIdle(200));   // still sounding
    EXPECT_TRUE(character.waitUntilIdle(3000));
    EXPECT_FALSE(sink.isSilent());
    character.speak(QStringLiteral("w ").repeated(100)); // ten seconds
    EXPECT_FALSE(character.waitUntilIdle(200));
    character.stop();
    EXPECT_TRUE(character.waitUntilIdle(1000));
}

TEST(AudioSinkFactory, SettingChoosesTheSink)
{
    QTemporaryDir dir;
    QString warning;
    const QString wavPath = dir.filePath(QStringLiteral("speech.WAV"));
    EXPECT_NE(dynamic_cast<WavFileSink*>(makeAudioSink(wavPath, &warning).get()), nullptr);
    EXPECT_TRUE(QFile::exists(wavPath));
    EXPECT_NE(dynamic_cast<NullSink*>(makeAudioSink(QStringLiteral("none"), &warning).get()), nullptr);
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_NE(dynamic_cast<DeviceSink*>(makeAudioSink(QString(), &warning).get()), nullptr);
    EXPECT_TRUE(warning.isEmpty());

    EXPECT_NE(dynamic_cast<NullSink*>(makeAudioSink(QStringLiteral("/nonexistent/dir/x.wav"), &warning).get()), nullptr);
    EXPECT_TRUE(warning.contains(QStringLiteral("/nonexistent/dir/x.wav")));
    warning.clear();
    EXPECT_NE(dynamic_cast<DeviceSink*>(makeAudioSink(QStringLiteral("loud"), &warning).get()), nullptr);
    EXPECT_TRUE(warning.contains(QStringLiteral("loud")));
}
