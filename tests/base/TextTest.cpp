/*
 * Pins down the text helpers by expected values: out-of-range substring requests return a clamped
 * or empty result instead of failing, and the classifiers are checked at the borders between
 * blanks, ASCII and wider characters.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

TEST(Text, SubstringHelpersNeverFailOutOfRange)
{
    const QString t = QStringLiteral("abc");
    EXPECT_EQ(safeLeft(t, 0), QString());
    EXPECT_EQ(safeLeft(t, 2), QStringLiteral("ab"));
    EXPECT_EQ(safeLeft(t, 9), t);
    EXPECT_EQ(safeRight(t, 2), QStringLiteral("bc"));
    EXPECT_EQ(safeRight(t, 9), t);
    // Positions count from 1: position 2 of "abc" is 'b', so the rest is "bc", and position 4 lies
    // past the end and gives an empty string.
    EXPECT_EQ(safeMidFrom(t, 2), QStringLiteral("bc"));
    EXPECT_EQ(safeMidFrom(t, 4), QString());
    // Position 0 gives an empty string rather than being clamped, while at 2 a count of 9 is cut
    // down to the two characters left.
    EXPECT_EQ(safeMid(t, 0, 2), QString());
    EXPECT_EQ(safeMid(t, 2, 9), QStringLiteral("bc"));
    EXPECT_EQ(safeMid(t, 4, 1), QString());
    EXPECT_EQ(safeMid(t, 2, 1), QStringLiteral("b"));
}

TEST(Text, NumTextHasOneLeadingBlank)
{
    EXPECT_EQ(numText(1041), QStringLiteral(" 1041"));
    EXPECT_EQ(numText(0), QStringLiteral(" 0"));
}

TEST(Text, TrimRemovesOnlyAsciiSpaces)
{
    EXPECT_EQ(trimBlanks(QStringLiteral("  a\tb  ")), QStringLiteral("a\tb"));
    EXPECT_EQ(trimBlanks(QStringLiteral(u"\u3000a ")), QStringLiteral(u"\u3000a"));
    EXPECT_EQ(backslashToYen(QStringLiteral("a\\b")), QStringLiteral(u"a\uFFE5b"));
}

TEST(Text, WordHeadsAreWhatALongPieceMayBeCutBefore)
{
    // Small kana such as ぁ and ゔ, like an empty view, count as heads, so not every hiragana is
    // refused.
    for (const char16_t* notHead : {u"あ", u"ん", u"の", u"。", u"、", u"）", u"」", u".", u",", u"?", u"!", u"？", u"！", u"．"})
        EXPECT_EQ(isWordHead(QStringView(notHead)), 0) << QString::fromUtf16(notHead).toStdString();
    for (const char16_t* head : {u"ア", u"漢", u"a", u"1", u" ", u"ゔ", u"ぁ", u""})
        EXPECT_EQ(isWordHead(QStringView(head)), 1) << QString::fromUtf16(head).toStdString();
}

TEST(Text, AsciiKindTellsBlankAsciiAndWider)
{
    // 0 means empty or spaces only, 1 means all ASCII with something besides spaces (tab and DEL
    // included), and 2 means any unit at U+0080 or above.
    EXPECT_EQ(asciiKind(u""), 0);
    EXPECT_EQ(asciiKind(u"   "), 0);
    EXPECT_EQ(asciiKind(u" a "), 1);
    EXPECT_EQ(asciiKind(u"\t"), 1);
    EXPECT_EQ(asciiKind(u"\u007F"), 1);
    EXPECT_EQ(asciiKind(u"a\u0080"), 2);
    EXPECT_EQ(asciiKind(u" あ"), 2);
    EXPECT_EQ(asciiKind(u"\u3000"), 2); // an ideographic space is not blank
}
