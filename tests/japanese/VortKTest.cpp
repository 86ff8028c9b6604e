/*
 * Checks vortK, which turns a word into katakana, together with the two marking steps the cases
 * show on Esperanto words. markAccentedLetters turns x-notation into a single capital letter, and
 * markPenultimate puts '-' after the second-to-last vowel. vortK itself is given the raw word, and
 * that '-' turns up in its katakana as the long mark ー. Numbers, fixed words, words without
 * vowels, half-width voicing marks and arbitrary UTF-16 are covered as well.
 */
#include "japanese/VortK.h"

#include "esperanto/AccentedLetters.h"

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* text) { return QString::fromUtf16(text); }

// A nonzero flag turns h-notation on, so that "gh" is read as an accented letter.
QString katakana(const QString& word, int noNotationMarks = 0)
{
    return vortK(word, noNotationMarks != 0);
}

// The word, its form after both marking steps, and the katakana vortK must give for the raw word.
struct KanaCase {
    const char16_t* word;
    const char16_t* marked; // after the accented letters and the stress mark
    const char16_t* katakana;
};

} // namespace

TEST(VortK, EsperantoWordsWithTheirStressMark)
{
    const KanaCase cases[] = {
        {u"domo", u"do-mo", u"ドーモ"},
        {u"amiko", u"ami-ko", u"アミーコ"},
        {u"saluton", u"salu-ton", u"サルートン"},
        {u"tio", u"ti-o", u"ティーオ"},
        {u"bonan", u"bo-nan", u"ボーナン"},
        {u"esperanto", u"esperanto", u"エスペラント"},
        {u"kaj", u"kaj", u"カイ"},
        {u"lingvo", u"lingvo", u"リングヴォ"},
        {u"patro", u"patro", u"パﾟトゥロ"},
        {u"cxambro", u"Cambro", u"チャムブロ"},
        {u"cxiu", u"Ci-u", u"チーウ"},
        {u"gxis", u"Gis", u"ヂス"},
        {u"sxipo", u"Si-po", u"シィーポ"},
        {u"jxurnalo", u"Jurna-lo", u"ジュルナーロ"},
        {u"hxoro", u"Ho-ro", u"ホーロ"},
        {u"euxro", u"eUro", u"エウロ"},
        {u"familio", u"famili-o", u"ファミリーオ"},
        {u"bonvolu", u"bonvo-lu", u"ボンヴォール"},
        {u"kiu", u"ki-u", u"キーウ"},
        {u"dankon", u"dankon", u"ダﾞンコン"},
        {u"kjo", u"kjo", u"キョ"},
        {u"kjuna", u"kju-na", u"キューナ"},
        {u"kya", u"kya", u"キャ"},
        {u"vjetnamo", u"vjetna-mo", u"ヴェトゥナーモ"},
        {u"bona-", u"bo-na-", u"ボーナー"},
        {u"a1", u"a1", u"アウヌ "},
        {u"07", u"07", u"ヌロ セプ "},
        {u"don't", u"don't", u"ドン'トゥ"},
        {u"taxi", u"ta-Xi", u"ターXイ"},
        {u"ne?", u"ne?", u"ネ?"},
        {u"ŝi", u"ŝi", u"ŝイ"},
    };
    // The marking steps run on a copy of the word, so the vortK call below still gets the unmarked
    // word.
    for (const auto& c : cases) {
        QString marked = q(c.word);
        markAccentedLetters(false, marked);
        markPenultimate(marked);
        EXPECT_EQ(marked, q(c.marked)) << q(c.word).toStdString();
        EXPECT_EQ(katakana(q(c.word)), q(c.katakana)) << q(c.word).toStdString();
    }
}

// A word with no vowel is spelled out by letter names; a lone '\' gets a hiragana name, '-'
// becomes the long mark, and '?' passes through unchanged.
TEST(VortK, WordsWithoutVowelsAreSpelledByLetterNames)
{
    EXPECT_EQ(katakana(QStringLiteral("bcd")), q(u"ボツォード"));
    EXPECT_EQ(katakana(QStringLiteral("x")), q(u"イクソ"));
    // y is a named letter, so a lone y is said "yo".
    EXPECT_EQ(katakana(QStringLiteral("y")), q(u"ヨ"));
    EXPECT_EQ(katakana(QStringLiteral("\\")), q(u"えんじるし"));
    EXPECT_EQ(katakana(QStringLiteral("-")), q(u"ー"));
    EXPECT_EQ(katakana(QStringLiteral("?")), QStringLiteral("?"));
}

// With the flag on, "ghis" reads like "gxis"; with it off, g and h are read as two letters.
TEST(VortK, HNotationOnlyInChunksWithoutOtherMarks)
{
    EXPECT_EQ(katakana(QStringLiteral("ghis"), 1), q(u"ヂス"));
    EXPECT_EQ(katakana(QStringLiteral("ghis"), 0), q(u"グヒス"));
}

// The number words match the NumberKana cases exactly ("3.14", "2011", "5an"), and an empty word
// gives an empty result.
TEST(VortK, FixedWordsAndNumbers)
{
    EXPECT_EQ(katakana(QStringLiteral("l'")), q(u"ル"));
    EXPECT_EQ(katakana(QStringLiteral(",")), q(u"、"));
    EXPECT_EQ(katakana(QStringLiteral("3.14")), q(u",トゥリ,プンクト ,ウヌ,クヴァル"));
    EXPECT_EQ(katakana(QStringLiteral("2011")), q(u"ドゥ  ミル デク ウヌ"));
    EXPECT_EQ(katakana(QStringLiteral("5an")), q(u"クヴィンアン"));
    EXPECT_EQ(katakana(QString()), QString());
}

TEST(VortK, VoicingMarksAreHalfWidth)
{
    // Each voiced or semi-voiced syllable is followed by the half-width mark U+FF9E or U+FF9F,
    // even after a kana that is already voiced; "jin" puts U+FF9E on a plain イ.
    EXPECT_EQ(katakana(QStringLiteral("da")), q(u"\u30C0\uFF9E"));
    EXPECT_EQ(katakana(QStringLiteral("jin")), q(u"\u30A4\uFF9Eン"));
    EXPECT_EQ(katakana(QStringLiteral("papipu")), q(u"\u30D1\uFF9F\u30D4\uFF9F\u30FC\u30D7\uFF9F"));
    EXPECT_EQ(katakana(QStringLiteral("ev")), q(u"\u30A8\u30F4\uFF9E"));
}

// No '-' goes into a word with fewer than two vowels; two vowels side by side ("aa") get one;
// consonants before the stressed vowel ("strato") do not stop the mark.
TEST(VortK, MarkPenultimateEdges)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u""}, {u"a", u"a"}, {u"ab", u"ab"}, {u"aa", u"a-a"},
        {u"oda", u"o-da"}, {u"da", u"da"}, {u"strato", u"stra-to"},
    };
    for (const auto& [word, marked] : cases) {
        QString w = q(word);
        markPenultimate(w);
        EXPECT_EQ(w, q(marked)) << q(word).toStdString();
    }
}

TEST(VortK, ArbitraryUtf16PassesThrough)
{
    // Lone surrogates in the wrong order and a control character must come back unchanged, so the
    // conversion cannot assume well-formed pairs.
    const QString odd = QString::fromUtf16(u"\xDC00\xD800\u0001");
    EXPECT_EQ(katakana(odd), odd);
}
