/*
 * Drives the Japanese-voice reader through the same fixture the dispatch uses. It checks which
 * utterances reach the character for Japanese text, mixed Japanese and Esperanto text, addresses,
 * long runs and a stop request. The mixed-run splitter, the Esperanto-letter test and the address
 * speller are also called directly on a fake world, and the tests read back what the fake
 * character was asked to speak. Each test sets the language before reading, because the expected
 * cutting and naming depend on it.
 */
#include "esperanto/UrlSpelling.h"
#include "japanese/JapaneseReader.h"
#include "japanese/MixedRun.h"
#include "support/TestText.h"
#include "support/ReaderTest.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

// The Japanese-voice reader as the dispatch calls it.
struct JapaneseReader : ReaderTest<nihongo> {
    // Sets both the configured language and the reading language, so each test starts as if that
    // language were already chosen.
    void setLanguage(int language) { st.languageSetting = st.readingLanguage = language; }
};

const char16_t* const fiftyWide = u"ああああああああああああああああああああああああああ"; // 26 kana: 52 units

} // namespace

TEST_F(JapaneseReader, JapaneseRunsAreSpokenAsWritten)
{
    setLanguage(1);
    expectReadings({
        {u"今日は。明日も。", {u"今日は。", u"明日も。"}},
        {u"注意: 次は10:30です", {u"注意:", u" 次は10:30です"}},
        {u"「引用」と言った", {u"引用", u"と言った"}},
        {u"フォルダ\\名前 です", {u"フォルダ￥名前 です"}}, // no backslash reaches the character
        {u"   ", {}},
    });
    EXPECT_EQ(st.convMode, ConvMode::japanese);
    EXPECT_EQ(st.readingLanguage, 1);
    EXPECT_EQ(w.events.turns, 0); // the whole chunk is queued at once
}

TEST_F(JapaneseReader, AWideLineGoesOnAndAShortOneEndsTheRun)
{
    setLanguage(1);
    const QString wide = s(fiftyWide);
    const QString narrow = wide.left(24); // 48 units and the carriage return: 49
    const QString i = QStringLiteral(u"い");
    const QString br = QStringLiteral("\r\n");
    // A line break after a wide line joins the two lines into one utterance, a break after a
    // narrow line cuts, and an empty line between them always cuts.
    EXPECT_EQ(u8s(read(wide + br + i)), u8s({wide + i}));
    EXPECT_EQ(u8s(read(narrow + br + i)), u8s({narrow, i}));
    EXPECT_EQ(u8s(read(wide + br + br + i)), u8s({wide, i}));
    // an ASCII character before the line break gets a blank after it
    const QString ascii = wide.left(25) + u'a';
    EXPECT_EQ(u8s(read(ascii + br + i)), u8s({ascii + u' ' + i}));
}

TEST_F(JapaneseReader, MixedTextSpeaksEsperantoInKatakanaWithTheSourceInTheBalloon)
{
    setLanguage(0);
    // With language 0, each Japanese run ends with a full-width blank. Each Latin word is spoken
    // as katakana inside a map tag that shows the source in the balloon. A lone comma or bracket
    // speaks nothing.
    expectReadings({
        {u"これはEsperantoです。", {u"これは　", u"\\map=\"エスペラント 。       \"=\"Esperanto\"\\", u"です。　"}},
        {u"日本語でSaluton", {u"日本語で　", u"\\map=\"サルートン        \"=\"Saluton\"\\"}},
        // a unit after a number stays as written, unless a blank parts them
        {u"距離は3kmです", {u"距離は3　", u"\\map=\"km。       \"=\"km\"\\", u"です　"}},
        {u",", {}},
        {u")", {}},
    });
}

TEST_F(JapaneseReader, AddressesAreSpelledWithJapaneseNames)
{
    setLanguage(0);
    // Addresses are spelled one character at a time. Symbols get half-width katakana names, and a
    // capital is announced before its letter.
    expectReadings({
        {u"見てhttp://ex.jp/a_b です",
         {u"見て　",
          u"\\Map=\"h, t, t, p, ｺﾛﾝ, ｽﾗｯｼｭ, ｽﾗｯｼｭ, e, x, ., j, p, ｽﾗｯｼｭ, a, ｱﾝﾀﾞｰﾊﾞｰ, b, \"=\"http://ex.jp/a_b\"\\ ",
          u"です　"}},
        {u"連絡はInfo@uea.orgへ",
         {u"連絡は　", u"\\Map=\"大文字I, n, f, o, @, u, e, a, ., o, r, g, \"=\"Info@uea.org\"\\ ", u"へ　"}},
        {u"見てhttps://ex.jp/a です",
         {u"見て　", u"\\Map=\"h, t, t, p, s, ｺﾛﾝ, ｽﾗｯｼｭ, ｽﾗｯｼｭ, e, x, ., j, p, ｽﾗｯｼｭ, a, \"=\"https://ex.jp/a\"\\ ", u"です　"}},
        // an "@" that starts a run is a character
        {u"@です", {u"@です　"}},
    });
}

TEST_F(JapaneseReader, LongMixedPiecesAreCutBeforeAWordThatFollowsHiragana)
{
    setLanguage(0);
    // Fifty-one kana are past the limit, so the piece is cut before the kanji that follows
    // hiragana. After fifty kana and the prefix お or ご, the kanji stays attached.
    const QString kana(51, u'あ');
    const QString kanji = QStringLiteral(u"漢字");
    EXPECT_EQ(u8s(read(kana + kanji)), u8s({kana, kanji + u'　'}));
    for (const char16_t prefix : {u'お', u'ご'}) {
        const QString honorific = QString(50, u'あ') + prefix;
        EXPECT_EQ(u8s(read(honorific + kanji)), u8s({honorific + kanji}));
    }
}

TEST_F(JapaneseReader, StopDuringAMixedReadingEndsIt)
{
    setLanguage(0);
    // The stop flag is raised when the reader yields to events, so nothing after the first queued
    // piece is spoken.
    w.events.onTurn = [&] { st.stopFlag = 1; };
    EXPECT_EQ(u8s(read(u"一つ。二つ。http://ex.jp - 三つ。")), u8s({QStringLiteral(u"一つ。　")}));
}

TEST(MixedRun, ShortCodesAndListLabelsAreReadAfterTheirConversion)
{
    FakeWorld w;
    w.ctx.state.convMode = ConvMode::japanese;
    w.ctx.state.requestedLanguageId = QStringLiteral(" 1041");
    QString piece = QStringLiteral(u"A)日本");
    // splitMixedRun consumes the whole piece and speaks two utterances, the first being the label
    // read after its conversion.
    splitMixedRun(w.ctx, piece);
    EXPECT_TRUE(piece.isEmpty());
    const QStringList spoken = spokenTexts(w.character);
    ASSERT_EQ(spoken.size(), 2);
    EXPECT_TRUE(spoken.at(0).endsWith(QStringLiteral(", a       \"=\"A)\"\\"))) << u8(spoken.at(0));
    QString shown = QStringLiteral(" NHK ");
    w.character.calls.clear();
    // JAPsub8 trims the blanks from the shown text and speaks the given reading mapped to it.
    JAPsub8(w.ctx, shown, QStringLiteral(u"ンホコ"));
    EXPECT_EQ(shown, QStringLiteral("NHK"));
    EXPECT_EQ(u8s(spokenTexts(w.character)), u8s({QStringLiteral(u"\\map=\"ンホコ, NHK       \"=\"NHK\"\\")}));
}

TEST(MixedRun, EsperantoLettersIncludeCaretAndTildeOnlyAfterTheirLetters)
{
    // A caret counts as a letter after letters such as C or s, but not after a or at the start. A
    // tilde counts after U but not after o. Kana and digits never count.
    EXPECT_NE(isEsperantoLetter(u'a', u""), 0);
    EXPECT_NE(isEsperantoLetter(u'Z', u"x"), 0);
    EXPECT_NE(isEsperantoLetter(u'^', u"C"), 0);
    EXPECT_NE(isEsperantoLetter(u'^', u"s"), 0);
    EXPECT_EQ(isEsperantoLetter(u'^', u"a"), 0);
    EXPECT_EQ(isEsperantoLetter(u'^', u""), 0);
    EXPECT_NE(isEsperantoLetter(u'~', u"U"), 0);
    EXPECT_EQ(isEsperantoLetter(u'~', u"o"), 0);
    EXPECT_EQ(isEsperantoLetter(u'あ', u"a"), 0);
    EXPECT_EQ(isEsperantoLetter(u'1', u"a"), 0);
}

TEST(UrlSpelling, EachCharacterWithAPauseJapaneseNamesOnlyForTheJapaneseVoice)
{
    struct Row {
        int readingLanguage;
        const char16_t* address;
        const char16_t* sent;
    };
    // parpliURL empties the address and sends a single map tag. With reading language 0 or 1,
    // symbols get half-width katakana names. Languages 4 and 5 keep the symbols and announce
    // capitals in their own words. An empty address still sends an empty tag.
    const Row rows[] = {
        {1, u"ab:c/d", u"\\Map=\"a, b, ｺﾛﾝ, c, ｽﾗｯｼｭ, d, \"=\"ab:c/d\"\\ "},
        {0, u"a-b_c", u"\\Map=\"a, ﾏｲﾅｽ, b, ｱﾝﾀﾞｰﾊﾞｰ, c, \"=\"a-b_c\"\\ "},
        {1, u"X", u"\\Map=\"大文字X, \"=\"X\"\\ "},
        // a European voice announces a capital in its own language
        {4, u"a-b:X/", u"\\Map=\"a, -, b, :, capital X, /, \"=\"a-b:X/\"\\ "},
        {5, u"Ab", u"\\Map=\"groß A, b, \"=\"Ab\"\\ "},
        {2, u"", u"\\Map=\"\"=\"\"\\ "},
    };
    for (const Row& r : rows) {
        FakeWorld w;
        w.ctx.state.readingLanguage = r.readingLanguage;
        w.ctx.state.requestedLanguageId = QStringLiteral(" 1041");
        QString address = s(r.address);
        parpliURL(w.ctx, address);
        EXPECT_TRUE(address.isEmpty());
        EXPECT_EQ(u8s(spokenTexts(w.character)), u8s({s(r.sent)})) << u8(s(r.address));
    }
}
