/*
 * Runs the built liravo-convert tool as a child process and checks what it prints. Input lines go
 * in on standard input and come back as one JSON string per line. The tests cover state options,
 * exit code 2 with the problem named plus the usage line for bad arguments, the help listing, and
 * exit code 1 when standard output cannot be written. Every test goes through convert, which
 * writes the whole input, ends it, waits, and gathers the exit code with both output streams.
 */
#include "base/Languages.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Result of one run; exitCode stays -1 unless the tool exited normally, so a crash never passes
// for a 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// With outputFile set, the tool's standard output goes to that file and out comes back empty.
ToolRun convert(const QStringList& arguments, const QByteArray& input, const QString& outputFile = {})
{
    QProcess tool;
    if (!outputFile.isEmpty())
        tool.setStandardOutputFile(outputFile);
    tool.start(QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-convert/liravo-convert"), arguments);
    EXPECT_TRUE(tool.waitForStarted(10000));
    tool.write(input);
    // Closing the write channel gives the tool end of file; without it the tool would wait for
    // more input and waitForFinished would time out.
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(30000));
    // A crashed or killed tool reports -1 here instead of whatever exitCode() holds after an
    // abnormal exit.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardOutput(), tool.readAllStandardError()};
}

} // namespace

TEST(LiravoConvert, OneJsonStringPerLine)
{
    // The input mixes an LF line, a CRLF line, an empty line, a line with a quote, backslash and
    // tab, and a last line with no line end; each still gives exactly one output line, the empty
    // one as "", with the CR gone and the quote and tab JSON-escaped.
    const ToolRun run = convert({QStringLiteral("vortK")},
                            QByteArray("saluton\ncxambro\r\n\n\"a\\b\t\n2011"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QString::fromUtf16(u"\"サルートン\"\n\"チャムブロ\"\n\"\"\n"
                                 u"\"\\\"アえんじるしブ\\t\"\n\"ドゥ  ミル デク ウヌ\"\n"));
}

TEST(LiravoConvert, StateOptionsReachTheRoutine)
{
    // With --noNotationMarks 1, "ghis" is expected as ヂス; vortR is expected to read the ^ spelling
    // in "o^saka".
    const ToolRun hNotation = convert({QStringLiteral("vortK"), QStringLiteral("--noNotationMarks"),
                                   QStringLiteral("1")}, QByteArray("ghis\n"));
    EXPECT_EQ(QString::fromUtf8(hNotation.out), QString::fromUtf16(u"\"ヂス\"\n"));
    const ToolRun romaji = convert({QStringLiteral("vortR")}, QByteArray("o^saka\n"));
    EXPECT_EQ(QString::fromUtf8(romaji.out), QString::fromUtf16(u"\"オオサカ\"\n"));
}

TEST(LiravoConvert, HenkanInBothVoices)
{
    const QByteArray lines("saluton\nbonan tagon\n");
    // The same two lines go through henkan1 and through henkan0 with --convMode 3, each expected
    // to give two JSON lines.
    const ToolRun italian = convert({QStringLiteral("henkan1")}, lines);
    EXPECT_EQ(italian.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(italian.out), QStringLiteral("\"saluu'ton  \"\n\"boo'nan taa'gon \"\n"));
    const ToolRun japanese = convert({QStringLiteral("henkan0"), QStringLiteral("--convMode"), QStringLiteral("3")}, lines);
    EXPECT_EQ(japanese.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(japanese.out), QString::fromUtf16(u"\"サルートン\"\n\"ボーナン, ターゴン, \"\n"));
}

TEST(LiravoConvert, BadUsageNamesTheProblemAndExitsWithTwo)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{}, "no routine"},
        {{"nothing"}, "unknown routine \"nothing\""},
        {{"henkan1", "extra"}, "unexpected argument \"extra\""},
        {{"vortK", "--noNotationMarks", "2"}, "--noNotationMarks needs a whole number from 0 to 1"},
        {{"vortK", "--convMode"}, "--convMode"},
        {{"vortK", "--speed", "1"}, "speed"},
    };
    // Every case must end with exit 2, print nothing on standard output, and on standard error
    // give the "liravo-convert: " prefix, its message and the usage line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = convert(c.arguments, QByteArray("a\n"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("liravo-convert: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: liravo-convert")) << run.err.toStdString();
    }
}

TEST(LiravoConvert, HelpListsRoutinesOptionsAndLanguages)
{
    // --help with empty input must print only on standard output and exit 0.
    const ToolRun run = convert({QStringLiteral("--help")}, QByteArray());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QString help = QString::fromUtf8(run.out);
    for (const char* word : {"henkan1", "henkan0", "vortTAP", "vortK", "vortR", "numberWords", "numberKana",
                             "spellAddress", "charName", "--convMode", "--languageSetting", "--noNotationMarks",
                             "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1StringView(word))) << word;
    // Each language index from 0 up to lang::count - 1 must have its languageName in the help
    // text.
    for (int index = 0; index < lang::count; ++index)
        EXPECT_TRUE(help.contains(languageName(index))) << index;
}

TEST(LiravoConvert, OutputThatCannotBeWrittenExitsWithOne)
{
    // Every write to /dev/full fails, so the conversion itself works but its output cannot be
    // written; the tool must exit 1 and name standard output.
    const ToolRun run = convert({QStringLiteral("vortK")}, QByteArray("saluton\n"), QStringLiteral("/dev/full"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
}
