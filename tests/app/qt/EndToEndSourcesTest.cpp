// The text sources as a user meets them: the real liravo program on a virtual X
// display, text put on the clipboard by another program (xclip: Unicode text, and
// the 8-bit text of an older mail program), keys pressed with xdotool, the text box
// read back through the clipboard; and a file named on the command line.

#include "app/qt/EndToEndProgram.h"

#include <QStringEncoder>

namespace {

struct EndToEndSources : EndToEndProgram {
    QTemporaryDir texts;

    void type(const QString& text)
    {
        tool(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
    }
    // Another program offers the bytes on the clipboard as the target (xclip serves them
    // from the background until the clipboard is taken).
    void offer(const QByteArray& bytes, const QString& target)
    {
        tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                       target, QStringLiteral("-i")},
             bytes);
    }
    // The clipboard's bytes as the given target.
    QByteArray clipboardBytes(const QString& target)
    {
        return tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                              QStringLiteral("-t"), target})
            .out.toUtf8();
    }
    // A paste key, and the wait until the program has pasted: the clipboard must not
    // change before it has read it.
    void paste(const QString& key)
    {
        keys({key});
        ASSERT_NO_FATAL_FAILURE(settle());
    }
    // What the text box holds: the user adds a mark at its end, then copies it all.
    QString textBoxWithMark()
    {
        keys({QStringLiteral("ctrl+End")});
        type(QStringLiteral("!"));
        return copyFocusedText();
    }
};

} // namespace

TEST_F(EndToEndSources, PastesConvertTheLettersThatOtherProgramsPutOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Unicode text from a web page.
    offer(QStringLiteral(u"Ĉu ŝi “venos”?").toUtf8(), QStringLiteral("UTF8_STRING"));
    ASSERT_NO_FATAL_FAILURE(paste(QStringLiteral("F1")));
    // The clipboard stays as the other program put it.
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QStringLiteral(u"Ĉu ŝi “venos”?").toUtf8());
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("Cxu sxi \"venos\"?!"));

    // The 8-bit text of an older mail program: Latin-3 letters.
    offer(QByteArray("\xE6u vi \xFE" "atas \xDD" "n?"), QStringLiteral("text/plain"));
    ASSERT_NO_FATAL_FAILURE(paste(QStringLiteral("F1")));
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("c^u vi s^atas U~n?!"));

    // Ctrl+V converts too, and pastes at the top.
    offer(QStringLiteral(u"ĝis ").toUtf8(), QStringLiteral("UTF8_STRING"));
    ASSERT_NO_FATAL_FAILURE(paste(QStringLiteral("ctrl+v")));
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QStringLiteral(u"ĝis ").toUtf8());
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("gxis c^u vi s^atas U~n?!!"));

    // Alt+D only clears.
    offer(QStringLiteral(u"ĝis").toUtf8(), QStringLiteral("UTF8_STRING"));
    ASSERT_NO_FATAL_FAILURE(paste(QStringLiteral("alt+d")));
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("!"));
}

TEST_F(EndToEndSources, OpensTheFileNamedOnTheCommandLineAndGoesOnWhenItCannot)
{
    const QString path = texts.filePath(QStringLiteral(u"日本語.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder shiftJis("Shift_JIS");
    file.write(shiftJis(QStringLiteral(u"こんにちは。\r\nSaluton!")));
    file.close();
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral(LIRAVO_PROGRAM), {path}));
    EXPECT_TRUE(endToEnd::waitUntil([&] { return title().endsWith(path + QStringLiteral(" ( 1 / 1 )")); }, 5000))
        << title().toStdString();
    EXPECT_EQ(textBoxWithMark(), QStringLiteral(u"こんにちは。\nSaluton!\n!"));
    ASSERT_NO_FATAL_FAILURE(end());

    // A file that cannot be read: the message, then the program goes on.
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral(LIRAVO_PROGRAM), {texts.filePath(QStringLiteral("none.txt"))}));
    EXPECT_TRUE(answerDialog(QStringLiteral("Return"))) << "no message box";
    EXPECT_TRUE(endToEnd::waitUntil([&] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "); }, 5000))
        << title().toStdString();
    EXPECT_EQ(liravo.state(), QProcess::Running);
}
