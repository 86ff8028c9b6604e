// The command-line reader as scripts use it: exit codes, messages, WAV output and
// the phoneme listing.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ReadRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ReadRun liravoRead(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess p;
    p.setProgram(QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"));
    p.setArguments(arguments);
    p.start();
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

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
        {"unwritable wav", {"--say", "x", "--id", "1040", "--wav", "/nonexistent/a.wav"}, "/nonexistent/a.wav"},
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
    const ReadRun r = liravoRead({"--say", "-", "--id", "1040", "--phonemes"},
                             "\\Map=\"saluu'ton\"=\"Saluton\"\\\n\nbuon giorno\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_EQ(lines.size(), 4); // three utterances and the final line end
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
    EXPECT_GT(f.size(), 44 + 2 * 22050 / 4); // more than a quarter of a second
}
