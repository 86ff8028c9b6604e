#include "EspeakTestSupport.h"
#include "base/Languages.h"
#include "character/espeak/JapaneseSymbols.h"

#include <gtest/gtest.h>

namespace {

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct SaidAs {
    const char16_t* text;
    const char16_t* kana; // what a Japanese reader says, written so that the voice reads it plainly
};

const QString englishVoice = QStringLiteral("(en)");

} // namespace

TEST(JapaneseSymbols, SignsGetTheirNamesAndPunctuationAPause)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"注意+追加/削除=結果", u"注意 プラス 追加 スラッシュ 削除 イコール 結果"},
        {u"#1 & @", u"シャープ 1 アンド アット "},
        {u"50%", u"50パーセント "},
        {u"$100と¥1,000", u"100ドル と1,000エン "},
        {u"-5度", u"マイナス 5度"},
        {u"3-5", u"3-5"},
        {u"3~5人と3〜5人、9時〜5時", u"3カラ 5人と3カラ 5人、9時 カラ 5時"},
        {u"ね〜、~", u"ね〜、 チルダ "},
        {u"大文字・小文字", u"大文字、小文字"},
        {u"「注意」(重要)【必須】", u"、注意、、重要、、必須、"},
        {u"※〒°→", u"コメジルシ ユービン ド ミギヤジルシ "},
        {u"同上〃", u"同上 オナジク "},
        {u"3.14と終わり.", u"3.14と終わり。"},
        {u"w, ., e", u"w, ドット , e"},
        {u".", u"。"}, // the full stop of a sentence in Latin letters
        {u"9:30から17:00、12:34:56", u"9時30分から17時、12時34分56秒"},
        {u"25:00 3:5", u"25、00 3、5"},
        {u"03-1234-5678と〒100-0001", u" ゼロサンノイチニサンヨンノゴロクナナハチ と ユービン イチゼロゼロノゼロゼロゼロイチ "},
        {u"1-1", u"1-1"},
        {u"=====と*****", u"、と、"},
        {u"", u""},
    };
    for (const auto& [text, named] : cases) {
        const QString folded = QString::fromUtf16(text).normalized(QString::NormalizationForm_KC);
        EXPECT_EQ(JapaneseSymbols::name(folded), u16(named)) << qPrintable(u16(text));
    }
}

TEST(JapaneseSymbols, ABulletAtALineStartIsAPause)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"* 注意\r\n+追加\n  - 削除\n・一覧\n※注", u"、 注意\r\n、追加\n  、 削除\n、一覧\n、注"},
        {u"注意 * 追加", u"注意 * 追加"}, // not at a line start: a sign
        {u"+81 -5", u"+81 -5"},          // a number's sign
        {u"25°Cと70°F", u"25ドと70カシド"},
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(JapaneseSymbols::bulletsAndDegrees(u16(text)), u16(marked)) << qPrintable(u16(text));
}

// Neither an English name nor a spelled "Japanese letter": the names a Japanese listener
// expects, with the words around a pause read as they are.
TEST(JapaneseSymbols, TheVoiceSaysTheJapaneseNames)
{
    EspeakEngine& engine = sharedEspeak();
    const SaidAs cases[] = {
        {u"＊注意＋追加／削除＝結果", u"チューイ プラス ツイカ スラッシュ サクジョ イコール ケッカ"},
        {u"#タグ & @", u"シャープ タグ アンド アット"},
        {u"大文字・小文字", u"ダイモンジ、コモジ"},
        {u"ジョン・スミス", u"ジョン、スミス"},
        {u"ア※〒～↑↓\\", u"ア コメジルシ ユービン チルダ ウエヤジルシ シタヤジルシ エン"},
        {u"気温℃", u"キオン ド"},
        {u"ア.ア‥ア", u"ア。ア。。ア"},
        {u"「注意」", u"チューイ"},
    };
    for (const SaidAs& c : cases) {
        const QString said = engine.phonemes(languageId::japanese, u16(c.text));
        EXPECT_FALSE(said.contains(englishVoice)) << qPrintable(u16(c.text) + QStringLiteral(": ") + said);
        EXPECT_EQ(soundsOf(said), soundsOf(engine.phonemes(languageId::japanese, u16(c.kana))))
            << qPrintable(u16(c.text) + QStringLiteral(": ") + said);
    }
}
