// The speech character with the real espeak-ng engine: every voice, the WAV file,
// the stop and the pause, as the program will use them.

#include "character/espeak/EspeakTestSupport.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/WavFileSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

struct WavInfo {
    bool valid = false;
    int rate = 0;
    qint64 samples = 0;
    int peak = 0;
};

// Reads a 16-bit mono WAV file as written by WavFileSink and checks that its header
// agrees with its length.
WavInfo readWav(const QString& path)
{
    WavInfo info;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
        return info;
    const auto le32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const qint64 dataBytes = le32(40);
    info.valid = le32(4) == quint32(bytes.size() - 8) && dataBytes == bytes.size() - 44;
    info.rate = int(le32(24));
    info.samples = dataBytes / 2;
    for (qint64 i = 0; i < info.samples; ++i)
        info.peak = std::max(info.peak, std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i))));
    return info;
}

struct VoiceCase {
    int languageId;
    const char16_t* text; // about two seconds of speech
};

constexpr VoiceCase voiceCases[] = {
    {1040, u"\\Map=\"saluu'ton, mi estas la papaa'go\"=\"Saluton, mi estas la papago\"\\"},
    {1033, u"Good morning, I am the parrot."},
    {1031, u"Guten Morgen, ich bin der Papagei."},
    {1036, u"Bonjour, je suis le perroquet."},
    {3082, u"Buenos días, soy el loro."},
    {1046, u"Bom dia, eu sou o papagaio."},
    {1043, u"Goedemorgen, ik ben de papegaai."},
    {1041, u"\\Spd=130\\ おはよう、わたしはオウムです。"},
};

} // namespace

TEST(EspeakCharacter, EveryLanguageIdSpeaksAudibleSpeechIntoTheWavFile)
{
    EspeakEngine& engine = sharedEspeak();
    ASSERT_TRUE(engine.errorText().isEmpty()) << engine.errorText().toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.wav"));
    WavFileSink sink(path);
    ASSERT_TRUE(sink.open());
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());

    qint64 before = 0;
    for (const VoiceCase& c : voiceCases) {
        SCOPED_TRACE(c.languageId);
        ASSERT_TRUE(character.setLanguageId(c.languageId).ok());
        character.speak(QString::fromUtf16(c.text));
        ASSERT_TRUE(character.waitUntilIdle(20000));
        // Read while the sink is still open: the file is valid at every moment.
        const WavInfo wav = readWav(path);
        ASSERT_TRUE(wav.valid);
        ASSERT_GT(wav.rate, 8000);
        const double seconds = double(wav.samples - before) / wav.rate;
        EXPECT_GT(seconds, 0.8);
        EXPECT_LT(seconds, 6.0);
        EXPECT_GT(wav.peak, 3000);
        before = wav.samples;
    }
}

TEST(EspeakCharacter, StopAbortsTheVoiceAndTheQueue)
{
    EspeakEngine& engine = sharedEspeak();
    CountingSink sink(/*realTime=*/true);
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1033).ok());
    const QString longText = QStringLiteral("This sentence goes on and on for a long while. ").repeated(20);
    character.speak(longText);
    character.speak(longText);
    ASSERT_TRUE(sink.waitForSamples(1));
    character.stop();
    EXPECT_TRUE(character.pendingRequests().isEmpty());
    EXPECT_TRUE(character.waitUntilIdle(1000)); // a minute of speech was queued
    const qint64 atStop = sink.written;

    character.speak(QStringLiteral("Hello."));
    ASSERT_TRUE(character.waitUntilIdle(5000));
    EXPECT_GT(sink.written - atStop, engine.sampleRate() / 10);
}

// A pause between the sentences of a reading, with the real voice into a WAV file: nothing
// is written while it lasts, and after resume the rest of the reading follows, neither lost
// nor said twice. espeak-ng's sound varies by a few samples from one rendering to the next
// (and more for a process's first), so the lengths are compared, after a first rendering,
// to within a fraction of the 50 ms the voice hands over at a time.
TEST(EspeakCharacter, APauseAndResumeIntoAWavFileLoseAndAddNothing)
{
    EspeakEngine& engine = sharedEspeak();
    ASSERT_TRUE(engine.errorText().isEmpty()) << engine.errorText().toStdString();
    const QStringList sentences = {QStringLiteral("Good morning, I am the parrot."),
                                   QStringLiteral("The weather is fine today."),
                                   QStringLiteral("We walk to the park together.")};
    QTemporaryDir dir;
    const auto render = [&](const QString& name, bool withPause) {
        const QString path = dir.filePath(name);
        WavFileSink sink(path);
        EXPECT_TRUE(sink.open());
        SpeechCharacter character(engine, sink);
        EXPECT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
        EXPECT_TRUE(character.setLanguageId(1033).ok());
        character.speak(sentences.at(0));
        if (withPause) {
            EXPECT_TRUE(character.pause().ok());
        }
        for (const QString& s : sentences.mid(1))
            character.speak(s);
        if (withPause) {
            // A sentence the voice had taken when the pause came is written whole (a file is not
            // held); nothing after it until resume.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const qint64 held = readWav(path).samples;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(readWav(path).samples, held);
            EXPECT_FALSE(character.pendingRequests().isEmpty());
            EXPECT_TRUE(character.resume().ok());
        }
        EXPECT_TRUE(character.waitUntilIdle(20000));
        return readWav(path);
    };
    render(QStringLiteral("first.wav"), false);
    const WavInfo plain = render(QStringLiteral("plain.wav"), false);
    const WavInfo paused = render(QStringLiteral("paused.wav"), true);
    ASSERT_TRUE(plain.valid && paused.valid);
    ASSERT_GT(plain.samples, 3 * 22050); // three sentences
    EXPECT_NEAR(double(paused.samples), double(plain.samples), 200.0);
}
