/*
 * Checks vortR, which turns a romaji word into katakana. Doubled consonants become a small tsu,
 * and a long vowel marked with '^' or 'h' is written out again. Upper case reads like lower case.
 * Digits, and letters with no kana key, pass through as they are, and '.' and ',' become Japanese
 * marks.
 */
#include "japanese/VortR.h"

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* text) { return QString::fromUtf16(text); }

QString romaji(const QString& word)
{
    return vortR(word);
}

struct RomajiCase {
    const char16_t* word;
    const char16_t* katakana;
};

} // namespace

TEST(VortR, RomajiWordsBecomeKatakana)
{
    // "o^^" shows that each '^' repeats the vowel again; a '^' with no vowel before it stays as it
    // is ("^a", "k^a").
    const RomajiCase cases[] = {
        {u"konnichiwa", u"コンニチワ"},
        {u"gakkou", u"ガッコウ"},
        {u"kitte", u"キッテ"},
        {u"matcha", u"マッチャ"},
        {u"zasshi", u"ザッシ"},
        {u"sapporo", u"サッポロ"},
        {u"shimbun", u"シンブン"},
        {u"tomte", u"トテ"},
        {u"ohno", u"オオノ"},
        {u"oh", u"オオ"},
        {u"oh.", u"オオ。"},
        {u"ohayou", u"オハヨウ"},
        {u"o^saka", u"オオサカ"},
        {u"o^^", u"オオオ"},
        {u"^a", u"^ア"},
        {u"k^a", u"k^ア"},
        {u"toukyou", u"トウキョウ"},
        {u"kon'ya", u"コンヤ"},
        {u"tanin'", u"タニンッ"},
        {u"2011", u"2011"},
        {u"1.5", u"1.5"},
        {u"12", u"12"},
        {u"12a", u"12ア"},
        {u",", u"、"},
        {u"desu.", u"デス。"},
        {u"la", u"lア"},
        {u"TOUKYOU", u"トウキョウ"},
        {u"dajiyo", u"ダﾞジﾞヨ"},
        {u"ddi", u"ッデ"},
        {u"wu", u"wウ"},  // no key for "wu": the w passes through
        {u"mma", u"ンマ"},
        {u"ttsu", u"ッツ"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(romaji(q(c.word)), q(c.katakana)) << q(c.word).toStdString();
}

TEST(VortR, VoicingMarksAreHalfWidth)
{
    EXPECT_EQ(romaji(QStringLiteral("da")), QString::fromUtf16(u"\u30C0\uFF9E"));
    EXPECT_EQ(romaji(QStringLiteral("ji")), QString::fromUtf16(u"\u30B8\uFF9E"));
}

TEST(VortR, ArbitraryUtf16PassesThrough)
{
    // Lone surrogates, a control character and a kana that is already there must all come back
    // unchanged.
    const QString odd = QString::fromUtf16(u"\xD800x\xDC00\u0001\u3042");
    EXPECT_EQ(romaji(odd), odd);
}
