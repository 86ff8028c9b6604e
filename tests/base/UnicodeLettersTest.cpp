#include "base/UnicodeLetters.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <utility>

TEST(UnicodeLetters, EsperantoLettersBecomeXNotation)
{
    const Case cases[] = {
        {u"ĉu vi parolas", u"cxu vi parolas"},
        {u"ĈĉĜĝĤĥĴĵŜŝŬŭǔ", u"CxcxGxgxHxhxJxjxSxsxUxuxux"},
        {u"Ĉu ŝi aŭdas?", u"Cxu sxi auxdas?"},
        // decomposed: letter + combining circumflex / breve
        {u"c\u0302u", u"cxu"},
        {u"C\u0302G\u0302H\u0302J\u0302S\u0302", u"CxGxHxJxSx"},
        {u"au\u0306", u"aux"},
        {u"U\u0306", u"Ux"},
        {u"g\u0302i e\u0302", u"gxi e\u0302"}, // a circumflex on a vowel is no Esperanto letter
        {u"u\u0302 c\u0306", u"u\u0302 c\u0306"},
        {u"\u0302start", u"\u0302start"},      // a mark with no letter before it
        {u"ends c", u"ends c"},
        // everything else stays: circumflex vowels, curly quotes, Ǔ, other accents
        {u"être “bon” ‘x’ Ǔ ñ", u"être “bon” ‘x’ Ǔ ñ"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(esperantoLettersToX(s(c.in))), u8(s(c.out))) << u8(s(c.in));
}

TEST(UnicodeLetters, TheTableHoldsThePasteRowsToo)
{
    using unicodeLetters::notationOf;
    EXPECT_TRUE(notationOf(u'\u00E2') == u"a^");
    EXPECT_TRUE(notationOf(u'\u00D4') == u"O^");
    EXPECT_TRUE(notationOf(u'\u201E') == u"\"");
    EXPECT_TRUE(notationOf(u'\u016C') == u"Ux");
    EXPECT_TRUE(notationOf(u'\u01D3').empty());
    EXPECT_TRUE(notationOf(u'\u2018').empty());
}

TEST(UnicodeLetters, LongTextIsConvertedInOnePass)
{
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral(u"ĉ c\u0302");
    const QString out = esperantoLettersToX(text);
    EXPECT_EQ(out.size(), 100000 * 5);
    EXPECT_EQ(out.count(QStringLiteral("cx")), 200000);
}

// Each composed letter adds one unit (its x); a decomposed one adds none. Positions in the
// notation lead back to the letters of the text they came from.
TEST(UnicodeLetters, PositionsInTheNotationLeadBackToTheText)
{
    const QString text = QStringLiteral(u"Ĉu c\u0302i aŭ ŝi?");
    AddedUnits added{99};
    const QString x = esperantoLettersToX(text, &added);
    ASSERT_EQ(u8(x), u8(QStringLiteral("Cxu cxi aux sxi?")));
    EXPECT_EQ(added, (AddedUnits{1, 10, 13}));
    // the x of a composed letter leads to just after it, where a piece ending with it ends
    for (const auto& [inX, inText] : {std::pair{0, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {8, 7}, {9, 8}, {10, 9},
                                      {11, 9}, {12, 10}, {14, 11}, {16, 13}})
        EXPECT_EQ(positionBeforeNotation(added, inX), inText) << inX;
    esperantoLettersToX(QStringLiteral("plain"), &added);
    EXPECT_TRUE(added.empty());
}
