// Reading by keyboard as a user does it: the real program on a virtual display, a
// short mixed text typed in, the word unit chosen by its access key, then the arrow
// keys, F2 and F3. What reached the character comes from the trace log (the test
// menu's "open 2": only the character's operations); where the caret stands, from
// the text copied from the caret to the end.

#include "app/qt/EndToEndProgram.h"

#include <QFileInfo>

namespace {

struct EndToEndKeys : EndToEndProgram {
    // A copy of the program in a development folder, where it shows the test menu.
    QTemporaryDir copies;

    QString programFolder() const { return copies.filePath(QStringLiteral("opt/liravo-dev")); }

    void copyProgram()
    {
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        const QFileInfo built(QStringLiteral(LIRAVO_PROGRAM));
        for (const QString& name : {QStringLiteral("liravo"), QStringLiteral("papago.chr")})
            ASSERT_TRUE(QFile::copy(built.dir().filePath(name), programFolder() + QLatin1Char('/') + name)) << name.toStdString();
    }

    // Types a line from its start and waits until the line shows it. xdotool types a
    // character the keyboard lacks (kana, kanji) by lending it a key for a moment, and a
    // program that reads the keyboard's layout late may lose it: the line, still
    // selected, is then typed over.
    void typeLine(const QString& text)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
            if (copiedBy({QStringLiteral("shift+Home"), QStringLiteral("ctrl+c")}) == text)
                break;
        }
        keys({QStringLiteral("End")});
    }

    // The text from the caret to the end, through the clipboard.
    QString fromCaret() { return copiedBy({QStringLiteral("shift+ctrl+End"), QStringLiteral("ctrl+c")}); }

    // The trace log's lines without their closing plus signs.
    QStringList traceLines() const
    {
        QFile log(programFolder() + QStringLiteral("/HozonFL.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no trace log>")};
        QStringList lines;
        for (QString line : QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.remove(QStringLiteral("  ++++++++++++++++++++"));
        return lines;
    }
};

// What the balloon showed for each utterance: the shown text of a \map tag, or the
// whole utterance.
QStringList shownTexts(const QStringList& lines)
{
    const QString speak = QStringLiteral("*Speak ");
    QStringList shown;
    for (const QString& line : lines) {
        if (!line.startsWith(speak))
            continue;
        QString text = line.mid(speak.size());
        const qsizetype middle = text.lastIndexOf(QStringLiteral("\"=\""));
        if (middle >= 0)
            text = text.mid(middle + 3).section(QStringLiteral("\"\\"), 0, 0);
        shown << text.trimmed();
    }
    return shown;
}

} // namespace

TEST_F(EndToEndKeys, WordsByArrowKeysThenLinesByF2AndF3)
{
    ASSERT_NO_FATAL_FAILURE(copyProgram());
    ASSERT_NO_FATAL_FAILURE(start(programFolder() + QStringLiteral("/liravo")));
    // The test menu is the last one: from the file menu one step to the left.
    keys({QStringLiteral("alt+f"), QStringLiteral("Left"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(endToEnd::waitUntil([this] { return QFile::exists(programFolder() + QStringLiteral("/HozonFL.txt")); }));

    focusTextBox();
    typeLine(QStringLiteral("Bonan tagon amiko."));
    keys({QStringLiteral("Return")});
    typeLine(QStringLiteral(u"今日は良い天気です。"));
    pressForTextBox({QStringLiteral("alt+t")});
    keys({QStringLiteral("ctrl+Home"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
          QStringLiteral("Left")});
    // Behind "tagon": the Left key read "amiko." and stepped back over the blank.
    EXPECT_EQ(fromCaret(), QStringLiteral(u" amiko.\n今日は良い天気です。"));

    // F2 goes on from the caret of the last key, line by line; F3 reads the line before.
    keys({QStringLiteral("F2"), QStringLiteral("F2"), QStringLiteral("F3")});
    EXPECT_EQ(fromCaret(), QStringLiteral(u"Bonan tagon amiko.\n今日は良い天気です。"));
    ASSERT_NO_FATAL_FAILURE(end());

    const QStringList log = traceLines();
    EXPECT_EQ(shownTexts(log), (QStringList{QStringLiteral("Bonan"), QStringLiteral("tagon"), QStringLiteral("amiko."),
                                            QStringLiteral("amiko."), QStringLiteral("amiko."),
                                            QStringLiteral(u"今日は良い天気です。"),
                                            QStringLiteral("Bonan tagon amiko.")}))
        << log.join(QLatin1Char('\n')).toStdString();
    // Only the character's operations are in the log, the Japanese line in the Japanese voice.
    for (const QString& line : log)
        EXPECT_TRUE(line.startsWith(QLatin1Char('*'))) << line.toStdString();
    const qsizetype japanese = log.indexOf(QStringLiteral(u"*Speak 今日は良い天気です。"));
    ASSERT_GT(japanese, 0) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.at(japanese - 1), QStringLiteral("*ID  1041"));
}

// Alt+M, the access key of both the option "文字(&M)" and the menu "文字数(&M)": the first
// press chooses the character unit, so that Right says one character; the second, right
// after it, opens the menu, whose first entry Return then chooses (stored at once).
TEST_F(EndToEndKeys, AltMChoosesTheCharacterUnitAndASecondOneOpensItsMenu)
{
    ASSERT_NO_FATAL_FAILURE(copyProgram());
    ASSERT_NO_FATAL_FAILURE(start(programFolder() + QStringLiteral("/liravo")));
    keys({QStringLiteral("alt+f"), QStringLiteral("Left"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(endToEnd::waitUntil([this] { return QFile::exists(programFolder() + QStringLiteral("/HozonFL.txt")); }));
    focusTextBox();
    typeLine(QStringLiteral("ab cd"));
    pressForTextBox({QStringLiteral("alt+t")});
    keys({QStringLiteral("ctrl+Home"), QStringLiteral("alt+m"), QStringLiteral("Right")});
    EXPECT_EQ(fromCaret(), QStringLiteral("b cd"));
    keys({QStringLiteral("alt+m"), QStringLiteral("alt+m"), QStringLiteral("Return")});
    ASSERT_NO_FATAL_FAILURE(end());
    EXPECT_TRUE(settingsFile().contains(QByteArray("\xE6\x96\x87\xE5\xAD\x97\xE6\x95\xB0= 500"))) << settingsFile().toStdString();
    const QStringList shown = shownTexts(traceLines());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("a"));
}
