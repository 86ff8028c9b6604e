#include "EspeakTestSupport.h"
#include "character/espeak/JapaneseVoiceText.h"

#include <gtest/gtest.h>

// Readable failures: [L]Linux|[J]ヲ ツカウ
void PrintTo(const VoiceRun& run, std::ostream* os)
{
    *os << (run.latin ? "[L]" : "[J]") << run.text.toStdString();
}

namespace {

struct PreparedCase {
    const char16_t* text;
    QList<VoiceRun> expected;
};

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

VoiceRun kana(const char16_t* s)
{
    return {false, u16(s)};
}

VoiceRun latin(const char16_t* s)
{
    return {true, u16(s)};
}

JapaneseVoiceText& tagger()
{
    static JapaneseVoiceText text;
    return text;
}

} // namespace

TEST(JapaneseVoiceText, PreparesTextForTheJapaneseVoice)
{
    const PreparedCase cases[] = {
        // kanji: the pronunciation, particle は as ワ, a blank before each independent word
        {u"今日は良い天気です。", {kana(u"キョーワ ヨイ テンキデス。")}},
        {u"東京都に行った", {kana(u"トーキョートニ イッタ")}},
        // half-width katakana with voicing marks, and a mark with no kana to join
        {u"ｶﾞｽとﾊﾟﾝ", {kana(u"ガスト パン")}},
        {u"ｳﾞｧｲｵﾘﾝ", {kana(u"バイオリン")}}, // as the dictionary says it
        {u"ｱﾞ", {kana(u"ア")}},
        // full-width digits and letters
        {u"１２３円", {kana(u"123エン")}},
        {u"ＬＩＮＵＸ", {latin(u"LINUX")}},
        // Latin words go to the Latin voice, with what joins them
        {u"Linuxを使う", {latin(u"Linux"), kana(u"ヲ ツカウ")}},
        {u"Aガ", {latin(u"A"), kana(u"ガ")}},
        {u"e-mail と Mr. Smith です", {latin(u"e-mail"), kana(u"ト"), latin(u"Mr. Smith"), kana(u"デス")}},
        {u"", {}},
    };
    for (const PreparedCase& c : cases)
        EXPECT_EQ(tagger().prepare(u16(c.text)), c.expected) << qPrintable(u16(c.text));
}

TEST(JapaneseVoiceText, WithoutItsDictionaryStillFoldsTheText)
{
    JapaneseVoiceText missing(QStringLiteral("/nonexistent/mecab-dictionary"));
    EXPECT_FALSE(missing.errorText().isEmpty());
    EXPECT_EQ(missing.prepare(u16(u"ｶﾞｽ漢字ｳﾞｧ")), (QList<VoiceRun>{kana(u"ガス漢字ヴァ")}));
}

// What the voice then says, on espeak-ng's own phonemes.
TEST(JapaneseVoiceText, TheVoiceReadsWhatItWasGiven)
{
    EspeakEngine& engine = sharedEspeak();
    const QString chineseLetter = QStringLiteral("tʃˈaɪniːz");

    const QString kanji = engine.phonemes(1041, u16(u"今日は良い天気です。東京都に行った。"));
    EXPECT_FALSE(kanji.contains(chineseLetter)) << qPrintable(kanji);
    EXPECT_TRUE(engine.phonemesAsIs("ja", u16(u"今日")).contains(chineseLetter));
    EXPECT_TRUE(kanji.startsWith(QStringLiteral("kʲˈo̞o̞wä"))) << qPrintable(kanji);

    const QString halfWidth = engine.phonemes(1041, u16(u"ｶﾞｽﾊﾟﾝ"));
    EXPECT_EQ(halfWidth, engine.phonemes(1041, u16(u"ガスパン")));
    EXPECT_TRUE(halfWidth.startsWith(QStringLiteral("ɡ"))) << qPrintable(halfWidth);

    EXPECT_EQ(engine.phonemesAsIs("ja", u16(u"１２３")), QString());
    EXPECT_EQ(engine.phonemes(1041, u16(u"１２３")), engine.phonemes(1041, u16(u"123")));
    EXPECT_FALSE(engine.phonemes(1041, u16(u"１２３")).isEmpty());

    // Not spelled "el ai en ju eks", and the A before ガ is not lost.
    EXPECT_EQ(engine.phonemes(1041, u16(u"Linux")), QStringLiteral("lˈɪnʌks"));
    const QString afterLatin = engine.phonemes(1041, u16(u"Aガ"));
    EXPECT_EQ(engine.phonemesAsIs("ja", u16(u"Aガ")), QStringLiteral("ɡˈä"));
    EXPECT_TRUE(afterLatin.contains(QStringLiteral("eɪ")) && afterLatin.contains(QStringLiteral("ɡˈä")))
        << qPrintable(afterLatin);
}

TEST(JapaneseVoiceText, MixedUtteranceIsSpokenWhole)
{
    const SpokenAudio mixed = speak(1041, u16(u"LIRAVOでNHKのニュースを読む"));
    const SpokenAudio kanaOnly = speak(1041, u16(u"ニュースを読む"));
    EXPECT_TRUE(mixed.ok);
    EXPECT_GT(mixed.seconds(), kanaOnly.seconds() + 0.8);
}
