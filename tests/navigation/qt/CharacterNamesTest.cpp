// Characters named one by one as the Right key passes them in character mode.

#include "base/KanjiDictionary.h"
#include "navigation/ArrowKeys.h"
#include "navigation/qt/NavigationWindow.h"

namespace {

// Full-width and half-width forms share one name. Capital ASCII letters get a prefix. Lowercase
// letters, digits, full-width letters, kana, kanji and a few marks are said as themselves followed
// by a blank.
const Case names[] = {
    {u"!", u"感嘆符"},
    {u"！", u"感嘆符"},
    {u"\"", u"ダブルクオテーション"},
    {u"＃", u"シャープ"},
    {u"|", u"たて棒"},
    {u"~", u"チルド"},
    {u"～", u"チルド"},
    {u"@", u"アットマーク"},
    {u" ", u"スペース"},
    {u"　", u"スペース"},
    {u"、", u"読点"},
    {u"､", u"読点"},
    {u"。", u"句点"},
    {u"・", u"中点"},
    {u"「", u"かぎカッコ "},
    {u"」", u"かぎカッコ"},
    {u"゜", u"半濁点 "},
    {u"゛", u"濁点"},
    {u"―", u"ダッシュ"},
    {u"ー", u"長音"},
    {u"ｰ", u"長音"},
    {u"A", u"大文字 A"},
    {u"Z", u"大文字 Z"},
    {u"a", u"a "},
    {u"Ａ", u"Ａ "},
    {u"7", u"7 "},
    {u"\\", u"\\ "},
    {u"`", u"` "},
    {u"ア", u"ア "},
    {u"語", u"語 "},
};

using CharacterNames = NavigationWindow;

// All the characters are joined into one text and Right is pressed once per UTF-16 unit; each
// utterance says the name and shows the character in the balloon.
TEST_F(CharacterNames, EachCharacterIsNamedInJapaneseWhileTheBalloonShowsIt)
{
    QString text;
    QStringList expected;
    for (const Case& c : names) {
        text += s(c.in);
        expected << QStringLiteral("\\map=\"") + s(c.out) + QStringLiteral("\"=\"") + s(c.in) + QStringLiteral("\"\\");
    }
    start(text, 0, ReadUnit::character);
    for (int i = 0; i < text.size(); ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(u8s(spoken()), u8s(expected));
}

TEST_F(CharacterNames, ALineBreakIsNamedOnceFromEitherSide)
{
    // Right from 1 names the '\r', and Left from 3 names the '\n'; both give the same line-break
    // word.
    start(s(u"a\r\nb"), 1, ReadUnit::character);
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    EXPECT_EQ(u8s(spoken()), u8s(textsOf({u"\\map=\"改行\"=\"\r\"\\", u"\\map=\"改行\"=\"\n\"\\"})));
}

TEST_F(CharacterNames, AlwaysTheJapaneseVoiceWithItsOwnSpeed)
{
    // The setting and the requested voice are English, and the Japanese voice id has already been
    // sent.
    AppState& st = w.ctx.state;
    st.languageSetting = lang::english;
    st.japaneseSpeed = 4; // 130
    st.foreignSpeed = 1;
    st.requestedLanguageId = QStringLiteral(" 1033");
    st.sentLanguageId = QStringLiteral(" 1041");
    start(s(u"!"), 0, ReadUnit::character);
    press(Qt::Key_Right);
    // The voice is set again even though it was the Japanese one already.
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "id:1041", s(u"speak:\\Spd=130\\ \\map=\"感嘆符\"=\"!\"\\")}));
}

// With "漢字の読みを添える" on, a kanji is said with its readings, on'yomi then kun'yomi,
// so that 橋 and 箸 sound apart; other characters keep their names.
TEST_F(CharacterNames, WithKanjiReadingsOnAKanjiIsSaidWithItsReadings)
{
    // The first Right comes before the option is set, so 橋 gets its plain form; after that, 箸 gets
    // its readings joined by 、, while 語 still gets the plain form.
    const KanjiDictionary sample(QStringLiteral(LIRAVO_TEST_DATA "/kanjidic-sample"));
    w.ctx.kanji = &sample;
    const QString text = s(u"橋箸語！");
    start(text, 0, ReadUnit::character);
    press(Qt::Key_Right);
    w.ctx.state.kanjiReadings = 1;
    for (int i = 1; i < text.size(); ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(u8s(spoken()), u8s(textsOf({u"\\map=\"橋 \"=\"橋\"\\", u"\\map=\"箸、チョ、チャク、はし\"=\"箸\"\\",
                                          u"\\map=\"語 \"=\"語\"\\", u"\\map=\"感嘆符\"=\"！\"\\"})));
}

TEST_F(CharacterNames, WithTheBalloonShowingTheConvertedTextTheNameIsShown)
{
    // In converted mode each utterance is the bare name, with no map around it.
    w.ctx.state.balloonMode = BalloonMode::converted;
    start(s(u"！A"), 0, ReadUnit::character);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(u8s(spoken()), u8s(textsOf({u"感嘆符", u"大文字 A"})));
}

} // namespace
