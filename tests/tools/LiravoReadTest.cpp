// The command-line reader as scripts use it: exit codes, messages, WAV output and
// the phoneme listing.

#include "base/Languages.h"

#include "support/LiravoReadRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Reads the unsigned 32-bit little-endian value at byte offset at; the caller must make sure four
// bytes exist there. In a 44-byte WAV header, offset 4 holds the RIFF size and offset 40 holds the
// data size.
quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

// Each case must exit with 2, name the offending part in its message on standard error, and print
// nothing on standard output.
TEST(LiravoRead, BadUsageEndsWithAMessageAndExitCodeTwo)
{
    const struct {
        const char* label;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"unknown ID", {"--say", "x", "--id", "1049"}, "1049"},
        {"ID not a number", {"--say", "x", "--id", "it"}, "not a number"},
        {"no ID", {"--say", "x"}, "--id"},
        {"unknown option", {"--shout", "x", "--id", "1040"}, "shout"},
        {"stray argument", {"--say", "x", "--id", "1040", "extra"}, "extra"},
        {"wav and phonemes", {"--say", "x", "--id", "1040", "--wav", "a.wav", "--phonemes"}, "exclude"},
        {"timeout not a number", {"--say", "x", "--id", "1040", "--timeout", "soon"}, "soon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ReadRun r = liravoRead(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QLatin1StringView(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(LiravoRead, PhonemesOneLinePerUtteranceFromStandardInput)
{
    // Three input lines: a \Map tag giving reading and display text, an empty line, and plain
    // Italian. Each is expected as its own phoneme line, the empty one as an empty line. Splitting
    // on the final line end adds a fourth, empty entry.
    const ReadRun r = liravoRead({"--say", "-", "--id", "1040", "--phonemes"},
                             "\\Map=\"saluu'ton\"=\"Saluton\"\\\n\nbuon giorno\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_EQ(lines.size(), 4); // three utterances and the final line end
    // The apostrophe after "uu" in the mapped reading is expected to come out as a stress mark
    // before that u.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ˈu"))) << lines[0].toStdString(); // stress on the marked vowel
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST(LiravoRead, WritesTheSpeechToAWavFile)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("say.wav"));
    const ReadRun r = liravoRead({"--say", QStringLiteral(u"\\Spd=130\\ こんにちは"), "--id", "1041", "--wav", wav});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "RIFF");
    // 44 header bytes plus 2 bytes per 16-bit sample times 22050 / 4 samples: 44 + 11025 bytes is
    // a quarter of a second at 22050 Hz mono.
    EXPECT_GT(f.size(), 44 + 2 * 22050 / 4); // more than a quarter of a second
}

TEST(LiravoRead, FailedSpeakingEndsWithTheCauseAndExitCodeOne)
{
    QTemporaryDir dir;
    const QString slow = dir.filePath(QStringLiteral("slow.wav"));
    // 200 repeats make a reading far longer than the 0.02 second timeout, so the run is stopped in
    // the middle.
    const QString minutes = QStringLiteral("saluu'ton, mi estas la papaa'go. ").repeated(200);
    const struct {
        const char* label;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"folder missing", {"--say", "x", "--id", "1040", "--wav", "/nonexistent/a.wav"}, "/nonexistent/a.wav"},
        {"disk full", {"--say", "saluton", "--id", "1040", "--wav", "/dev/full"}, "/dev/full"},
        {"time out", {"--say", minutes, "--id", "1040", "--wav", slow, "--timeout", "0.02"}, "gave up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ReadRun r = liravoRead(c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QLatin1StringView(c.message))) << r.err.toStdString();
        // A failure while speaking must not print the usage text; that text belongs to exit code
        // 2.
        EXPECT_FALSE(r.err.contains(QStringLiteral("usage:"))) << r.err.toStdString();
    }
    // Stopped in the middle, the file is still a valid WAV file.
    QFile f(slow);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 44);
    // The data size at offset 40 must equal every byte after the 44-byte header, so the header was
    // brought up to date when speaking stopped.
    EXPECT_EQ(le32(bytes, 40), quint32(bytes.size() - 44));
}

TEST(LiravoRead, WavDashStreamsAValidWavThroughAPipe)
{
    // With --wav -, the WAV goes to standard output, a pipe that cannot seek back to patch lengths
    // in the header.
    const ReadRun r = liravoRead({"--say", "-", "--id", "1040", "--wav", "-"}, "saluu'ton\nbuon giorno\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString(); // once fifty "Cannot set file position" lines
    const QByteArray& wav = r.outBytes;
    ASSERT_GT(wav.size(), 44 + 2 * 22050 / 2); // more than half a second
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    // Both the RIFF size and the data size hold 0xFFFFFFFF, since neither length is known when the
    // header is written first.
    EXPECT_EQ(le32(wav, 4), 0xFFFFFFFFu);  // length unknown: read to the end
    EXPECT_EQ(le32(wav, 40), 0xFFFFFFFFu);
    // The header has 44 bytes, an even number, so an even total means the data ends on a whole
    // 16-bit sample.
    EXPECT_EQ(wav.size() % 2, 0);          // whole samples only
}

TEST(LiravoRead, HelpListsEveryOptionAndLanguageId)
{
    const ReadRun r = liravoRead({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    for (const char* option : {"--say", "--id", "--wav", "--phonemes", "--timeout", "--help", "--version"})
        EXPECT_TRUE(r.out.contains(QLatin1StringView(option))) << option;
    // The help must show the languageId of each entry in voiceTable.
    for (const Voice& voice : voiceTable)
        EXPECT_TRUE(r.out.contains(QString::number(voice.languageId))) << voice.languageId;
    const ReadRun version = liravoRead({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version line begins with the program name and a space.
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("liravo-read "))) << version.out.toStdString();
}
