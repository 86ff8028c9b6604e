#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun convert(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-convert/liravo-convert"), arguments);
    EXPECT_TRUE(tool.waitForStarted(10000));
    tool.write(input);
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardOutput(), tool.readAllStandardError()};
}

} // namespace

TEST(LiravoConvert, OneJsonStringPerLine)
{
    const ToolRun run = convert({QStringLiteral("vortK")},
                            QByteArray("saluton\ncxambro\r\n\n\"a\\b\t\n2011"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QString::fromUtf16(u"\"サルートン\"\n\"チャムブロ\"\n\"\"\n"
                                 u"\"\\\"アえんじるしブ\\t\"\n\"ドゥ  ミル デク ウヌ\"\n"));
}

TEST(LiravoConvert, StateOptionsReachTheRoutine)
{
    const ToolRun hNotation = convert({QStringLiteral("vortK"), QStringLiteral("--noNotationMarks"),
                                   QStringLiteral("1")}, QByteArray("ghis\n"));
    EXPECT_EQ(QString::fromUtf8(hNotation.out), QString::fromUtf16(u"\"ヂス\"\n"));
    const ToolRun romaji = convert({QStringLiteral("vortR")}, QByteArray("o^saka\n"));
    EXPECT_EQ(QString::fromUtf8(romaji.out), QString::fromUtf16(u"\"オオサカ\"\n"));
}

TEST(LiravoConvert, HenkanInBothVoices)
{
    const QByteArray lines("saluton\nbonan tagon\n");
    const ToolRun italian = convert({QStringLiteral("henkan1")}, lines);
    EXPECT_EQ(italian.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(italian.out), QStringLiteral("\"saluu'ton  \"\n\"boo'nan taa'gon \"\n"));
    const ToolRun japanese = convert({QStringLiteral("henkan0"), QStringLiteral("--convMode"), QStringLiteral("3")}, lines);
    EXPECT_EQ(japanese.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(japanese.out), QString::fromUtf16(u"\"サルートン\"\n\"ボーナン, ターゴン, \"\n"));
}

TEST(LiravoConvert, BadUsageExitsWithTwo)
{
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("nothing")},
          QStringList{QStringLiteral("vortK"), QStringLiteral("--noNotationMarks"), QStringLiteral("2")},
          QStringList{QStringLiteral("vortK"), QStringLiteral("--convMode")},
          QStringList{QStringLiteral("vortK"), QStringLiteral("--speed"), QStringLiteral("1")}}) {
        const ToolRun run = convert(arguments, QByteArray("a\n"));
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("liravo-convert: ")) << run.err.toStdString();
    }
}
