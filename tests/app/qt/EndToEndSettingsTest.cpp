// The settings as a user meets them: the real liravo program on a virtual X display
// (Xvfb), driven by key presses only (xdotool), read back from its window title, its
// status box and guide (copied to the clipboard and read with xclip) and from the
// settings file on disk. Three runs over one settings folder.

#include "app/qt/EndToEndProgram.h"

namespace {

using endToEnd::waitUntil;

struct EndToEndSettings : EndToEndProgram {
    // The characters read at a time, as the settings report "設定状況" gives them (the
    // box "設定値" beside it is no longer a Tab stop that a key could reach).
    QString charsPerRead()
    {
        const QRegularExpression line(QStringLiteral(u"\n読み上げ文字数：( [0-9]+)\n"));
        return line.match(settingsReport()).captured(1);
    }

    // The guide's last entry "設定状況", copied from the text box.
    QString settingsReport()
    {
        focusTextBox();
        keys({QStringLiteral("alt+g"), QStringLiteral("Up"), QStringLiteral("Return")});
        return copyFocusedText();
    }
};

} // namespace

TEST_F(EndToEndSettings, LanguageAndCharsPerReadSurviveARestartAndTheResetToo)
{
    // First run: Esperanto from the language menu, then "2000 " (which sets 3000): the
    // characters-per-read menu is the language menu's second neighbour to the right.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    keys({QStringLiteral("alt+l"), QStringLiteral("e")});
    EXPECT_TRUE(waitUntil([this] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (エスペラント語) "); }, 5000))
        << title().toStdString();
    keys({QStringLiteral("alt+l"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    EXPECT_EQ(charsPerRead(), QStringLiteral(" 3000"));
    ASSERT_NO_FATAL_FAILURE(end());
    const QByteArray chosen = QStringLiteral(u"[LIRAVO]\naudio=none\n言語= 2\n文字数= 3000\n").toUtf8();
    EXPECT_EQ(settingsFile(), chosen);

    // Second run: both are back; the report says so. Then the reset, agreed to with Return.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (エスペラント語) "));
    EXPECT_EQ(charsPerRead(), QStringLiteral(" 3000"));
    const QString report = settingsReport();
    EXPECT_TRUE(report.contains(QStringLiteral(u"\n対象言語：エスペラント語\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(u"\n読み上げ文字数： 3000\n"))) << report.toStdString();
    EXPECT_EQ(settingsFile(), chosen); // starting and reading the guide store nothing
    keys({QStringLiteral("alt+s"), QStringLiteral("Up"), QStringLiteral("Return")});
    EXPECT_TRUE(answerDialog(QStringLiteral("Return"))) << "no question";
    EXPECT_TRUE(waitUntil([this] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "); }, 5000))
        << title().toStdString();
    focusWindow(); // no window manager hands the focus back after the question
    ASSERT_NO_FATAL_FAILURE(end());
    const QByteArray reset = settingsFile();
    EXPECT_EQ(reset, QStringLiteral(u"[LIRAVO]\naudio=none\n言語= 0\n文字数= 2000\nESC= 0\nspeed= 2\npit= 3\n"
                                    u"speedj= 4\npitj= 0\ngxis= 0\nKAISI= 0\nPEEDY= 0\n区切= 0\n")
                         .toUtf8());

    // Third run: the reset's values are in force, and the file stays as it was.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(charsPerRead(), QStringLiteral(" 2000"));
    const QString afterReset = settingsReport();
    for (const char16_t* line : {u"外国語速度： 80", u"外国語ピッチ： 150", u"日本語速度： 130", u"日本語ピッチ：標準",
                                 u"読み上げ終了メッセージ：なし"})
        EXPECT_TRUE(afterReset.contains(QString::fromUtf16(line) + QLatin1Char('\n')))
            << QString::fromUtf16(line).toStdString() << "\n" << afterReset.toStdString();
    ASSERT_NO_FATAL_FAILURE(end());
    EXPECT_EQ(settingsFile(), reset);
}
