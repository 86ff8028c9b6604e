/*
 * Checks the help pages and the current-settings report against fixed expectations. Guide texts
 * are compared line for line with fixture files. The report is built by reportOf from sixteen
 * label-value pairs and compared after a first start, after the reset and after choosing every
 * non-default value. The help entries are checked for filling the text box in help mode without
 * disturbing a reading. One test reads the report aloud to check that the Japanese voice speaks it
 * whatever language is set. The Guide fixture gives each test a fresh FakeWorld, and start() runs
 * the program's start-up on it.
 */
#include "app/Guide.h"
#include "app/SettingsMenus.h"
#include "app/Startup.h"
#include "reading/ReadCommand.h"
#include "support/Utterances.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fixture holds a section as plain lines; in the text box every line ends in CR LF.
QString fixture(int section)
{
    // LIRAVO_TEST_DATA is pasted as a literal before the relative path. A missing file yields a
    // placeholder that no guide page equals, so the comparison fails with the section number in
    // view.
    QFile file(QStringLiteral(LIRAVO_TEST_DATA "/guide/section%1.txt").arg(section));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing fixture %1>").arg(section);
    // Fixture files must hold bare LF line ends, since an existing CR LF would become CR CR LF
    // here.
    return QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString reportOf(const QStringList& values)
{
    // The sixteen labels are in the report's own order. values.value(i) gives an empty string past
    // the end, so a short list leaves the last labels without a value.
    const QStringList labels = {
        QStringLiteral(u"対象言語："),       QStringLiteral(u"外国語速度："),
        QStringLiteral(u"外国語ピッチ："),   QStringLiteral(u"日本語速度："),
        QStringLiteral(u"日本語ピッチ："),   QStringLiteral(u"オウムの表示："),
        QStringLiteral(u"読み上げ開始メッセージ："), QStringLiteral(u"読み上げ終了メッセージ："),
        QStringLiteral(u"Esc送信："),        QStringLiteral(u"単語単位："),
        QStringLiteral(u"'>'無視："),        QStringLiteral(u"読み上げ文字数："),
        QStringLiteral(u"ﾌｧｲﾙ内のﾏｲﾅｽ記号列："), QStringLiteral(u"漢字の読み："),
        QStringLiteral(u"区切りの終わりで次へ："), QStringLiteral(u"読んでいる所の表示："),
    };
    // Each line after the heading starts with CR LF, so the report has no line end after its last
    // value.
    QString report = QStringLiteral(u"●現在の設定値");
    for (qsizetype i = 0; i < labels.size(); ++i)
        report += QStringLiteral("\r\n") + labels[i] + values.value(i);
    return report;
}

// The ticked text ends in a half-width blank and the unticked one does not, and the report must
// match both exactly.
const QString unticked = QStringLiteral(u"チェックマーク　なし");
const QString ticked = QStringLiteral(u"チェックマーク　あり ");

struct Guide : ::testing::Test {
    FakeWorld w;

    void start()
    {
        w.character.loaded = false;
        // ASSERT_TRUE inside a helper returns only from start(). The calling test goes on after a
        // failed start-up, with the failure recorded.
        ASSERT_TRUE(Form_Load(w.ctx, {QStringLiteral("Peedy"), QString(), QStringLiteral("/usr/lib/liravo")}));
    }
};

} // namespace

TEST_F(Guide, SectionsAreTheirTextsLineByLine)
{
    // The loop indexes both arrays up to settingsReportEntry - 1, so it relies on
    // settingsReportEntry being at most 7.
    const int lineCounts[] = {12, 61, 27, 16, 11, 21, 36};
    const char16_t* firstLines[] = {u"（読み上げるデータ）", u"（テキストファイルの内容を読み上げる場合）", u"(読み上げ方法)",
                                    u"(左右矢印キーでの読み上げ)", u"(検索)", u"(言語の設定)", u"（読み上げ関係の設定）"};
    for (int index = 0; index < settingsReportEntry; ++index) {
        const QString text = guideText(w.ctx, index);
        EXPECT_EQ(text, fixture(index)) << index;
        // Together with the next check, equal counts of CR LF and LF mean every LF belongs to a CR
        // LF.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), lineCounts[index]) << index;
        EXPECT_EQ(text.count(QLatin1Char('\n')), lineCounts[index]) << index; // no bare line feed
        EXPECT_TRUE(text.startsWith(QString::fromUtf16(firstLines[index]) + QStringLiteral("\r\n"))) << index;
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << index;
    }
    // Blanks, full-width blanks and half-width katakana are the text's own.
    EXPECT_TRUE(guideText(w.ctx, 0).contains(QStringLiteral(u"\r\n　ﾃｷｽﾄﾎﾞｯｸｽのクリアのみは Alt+D \r\n")));
    EXPECT_TRUE(guideText(w.ctx, 5).contains(QStringLiteral(u"\r\n \r\n日本語･ｴｽﾍﾟﾗﾝﾄ(N)\r\n")));
    EXPECT_TRUE(guideText(w.ctx, 1).contains(
        QStringLiteral(u"\r\n LIRAVO     このソフトで使っているオウムのPapagoで読み上げます。\r\n")));
    // An index below zero or at guideEntryCount gives an empty text rather than failing.
    EXPECT_EQ(guideText(w.ctx, -1), QString());
    EXPECT_EQ(guideText(w.ctx, guideEntryCount), QString());
}

TEST_F(Guide, ReportAtFirstStart)
{
    start();
    // Zero-valued speeds and pitches show as 標準, numbers carry a leading blank as in " 2000", and
    // the end message is on at a first start.
    EXPECT_EQ(settingsReport(w.ctx), reportOf({QStringLiteral(u"日本語･ｴｽﾍﾟﾗﾝﾄ"), QStringLiteral(u"標準"),
                                               QStringLiteral(u"標準"), QStringLiteral(u"標準"), QStringLiteral(u"標準"),
                                               QStringLiteral(u"常時"), QStringLiteral(u"なし"), QStringLiteral(u"あり"),
                                               QStringLiteral(u"しない"), unticked, unticked, QStringLiteral(" 2000"),
                                               QStringLiteral(u"区切らない"), QStringLiteral(u"添えない"),
                                               QStringLiteral(u"しない"), QStringLiteral(u"する")}));
}

TEST_F(Guide, ReportAfterTheResetShowsItsSpeedsAndPitches)
{
    start();
    // The quote box is ticked before the reset, which unticks it, and the word box is ticked after
    // it. So the report reads the boxes as they stand when it is built.
    w.view.checkBoxes["dainari"] = 1;
    menuS_Click(w.ctx, resetEntry);
    w.view.checkBoxes["slowly"] = 1; // ticked after the reset
    // The reset's speed and pitch entries show as table values (" 80", " 150", " 130"), while the
    // Japanese pitch entry 0 shows as 標準. Unlike a first start, the end message is off.
    EXPECT_EQ(settingsReport(w.ctx), reportOf({QStringLiteral(u"日本語･ｴｽﾍﾟﾗﾝﾄ"), QStringLiteral(" 80"),
                                               QStringLiteral(" 150"), QStringLiteral(" 130"), QStringLiteral(u"標準"),
                                               QStringLiteral(u"常時"), QStringLiteral(u"なし"), QStringLiteral(u"なし"),
                                               QStringLiteral(u"しない"), ticked, unticked, QStringLiteral(" 2000"),
                                               QStringLiteral(u"区切らない"), QStringLiteral(u"添えない"),
                                               QStringLiteral(u"しない"), QStringLiteral(u"する")}));
}

TEST_F(Guide, ReportShowsEveryOtherChoice)
{
    start();
    AppState& s = w.ctx.state;
    lingvo_Click(w.ctx, lang::romaji);
    menuGspdT_Click(w.ctx, 8);
    menuGPItT_Click(w.ctx, 6);
    menuJsdt_Click(w.ctx, 1);
    menuJpiT_Click(w.ctx, 1);
    peedyMN_Click(w.ctx, 1);
    kaisiMN_Click(w.ctx, 1);
    owariMN_Click(w.ctx, 0);
    ESCMN_Click(w.ctx, 1);
    // Entry 5 of the characters-per-read menu sets 5000.
    mojiMN_Click(w.ctx, 5);
    // No handler is called for the dash setting: the field is set directly, and the report reads
    // it from the state.
    s.splitOnDashes = 1;
    kanjiyomi_Click(w.ctx);
    kugiriTugi_Click(w.ctx);
    hyouji_Click(w.ctx);
    // The quote box is ticked without dainari_Click, so its report line follows the box itself,
    // not ignoreQuoteMark.
    w.view.checkBoxes["dainari"] = 1;
    EXPECT_EQ(settingsReport(w.ctx), reportOf({QStringLiteral(u"ローマ字"), QStringLiteral(" 230"),
                                               QStringLiteral(" 230"), QStringLiteral(" 60"), QStringLiteral(" 100"),
                                               QStringLiteral(u"読み上げる時"), QStringLiteral(u"あり"),
                                               QStringLiteral(u"なし"), QStringLiteral(u"する"), unticked, ticked,
                                               QStringLiteral(" 5000"), QStringLiteral(u"区切る"), QStringLiteral(u"添える"),
                                               QStringLiteral(u"する"), QStringLiteral(u"しない")}));
}

TEST(GuideHelpers, CheckBoxStatesAndDefaultValues)
{
    const QString label = QStringLiteral(u"単語単位：");
    // johosb appends the tick text for states 0 and 1. Any other state leaves the label bare, as 2
    // shows.
    EXPECT_EQ(johosb(label, 0), label + unticked);
    EXPECT_EQ(johosb(label, 1), label + ticked);
    EXPECT_EQ(johosb(label, 2), label); // neither ticked nor unticked
    EXPECT_EQ(valueOrDefault(0), QStringLiteral(u"標準"));
    // A nonzero value is written with a leading blank, and 0 becomes 標準.
    EXPECT_EQ(valueOrDefault(150), QStringLiteral(" 150"));
}

TEST_F(Guide, EntryFillsTheTextBoxInHelpModeAndLeavesTheReadingAlone)
{
    start();
    AppState& s = w.ctx.state;
    w.textBox.content = QStringLiteral("Saluton, mondo!");
    s.readStart = 7;
    s.filePath = QStringLiteral("/home/a/x.txt");
    s.blockCount = 3;
    // Clearing the call log makes any character call by the help entry visible.
    w.character.calls.clear();
    // Entry 4 replaces the text box with that page and turns help mode on. The reading's start,
    // file and block count stay as they were.
    helpsb_Click(w.ctx, 4);
    EXPECT_EQ(w.textBox.content, fixture(4));
    EXPECT_EQ(s.helpMode, 1);
    EXPECT_EQ(s.readStart, 7);
    EXPECT_EQ(s.filePath, QStringLiteral("/home/a/x.txt"));
    EXPECT_EQ(s.blockCount, 3);
    EXPECT_TRUE(w.character.calls.isEmpty()); // a reading in progress goes on

    // The report entry puts the settings report in the same text box.
    helpsb_Click(w.ctx, settingsReportEntry);
    EXPECT_TRUE(w.textBox.content.startsWith(QStringLiteral(u"●現在の設定値\r\n対象言語：日本語･ｴｽﾍﾟﾗﾝﾄ\r\n")));
    EXPECT_TRUE(w.textBox.content.endsWith(QStringLiteral(
        u"ﾌｧｲﾙ内のﾏｲﾅｽ記号列：区切らない\r\n漢字の読み：添えない\r\n区切りの終わりで次へ：しない\r\n読んでいる所の表示：する")));

    s.helpMode = 0;
    // An entry number at guideEntryCount is outside the menu: help mode stays 0 and the text box
    // still holds the report.
    helpsb_Click(w.ctx, guideEntryCount);
    EXPECT_EQ(s.helpMode, 0);
    EXPECT_TRUE(w.textBox.content.startsWith(QStringLiteral(u"●現在の設定値")));
}

// The report is Japanese, and the Japanese voice reads it line by line whatever the
// language: here English, whose voice is never asked for.
TEST_F(Guide, ReportIsReadByTheJapaneseVoiceWithTheLanguageSetToEnglish)
{
    start();
    // With English set, a normal reading would request English, but the report must still go to
    // the Japanese voice.
    lingvo_Click(w.ctx, lang::english);
    helpsb_Click(w.ctx, settingsReportEntry);
    w.character.calls.clear();
    // hen_Click reads the text box, which now holds the report.
    hen_Click(w.ctx);
    const QStringList calls = w.character.calls;
    EXPECT_TRUE(calls.contains(QStringLiteral("id:1041"))) << calls.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(calls.contains(QStringLiteral("id:1033")));
    const QStringList spoken = spokenTexts(w.character);
    // The heading plus sixteen setting lines make 17 utterances. The 18th is the end phrase, which
    // is on at a first start.
    ASSERT_EQ(spoken.size(), 18) << spoken.join(QLatin1Char('|')).toStdString(); // 17 lines and the end phrase
    EXPECT_EQ(spoken.first(), QStringLiteral(u"●現在の設定値"));
    EXPECT_EQ(spoken.at(1), QStringLiteral(u"対象言語：英語"));
    EXPECT_EQ(spoken.at(13), QStringLiteral(u"ﾌｧｲﾙ内のﾏｲﾅｽ記号列：区切らない"));
    EXPECT_EQ(spoken.at(14), QStringLiteral(u"漢字の読み：添えない"));
    EXPECT_EQ(spoken.at(15), QStringLiteral(u"区切りの終わりで次へ：しない"));
    EXPECT_EQ(spoken.at(16), QStringLiteral(u"読んでいる所の表示：する"));
    // The end phrase carries its own pitch tag.
    EXPECT_EQ(spoken.last(), QStringLiteral(u"\\pit=200\\読み上げ終了"));
}

TEST_F(Guide, TheResetLeavesHelpMode)
{
    start();
    helpsb_Click(w.ctx, 2);
    ASSERT_EQ(w.ctx.state.helpMode, 1);
    // The reset turns help mode off along with the settings it stores.
    menuS_Click(w.ctx, resetEntry);
    EXPECT_EQ(w.ctx.state.helpMode, 0);
}
