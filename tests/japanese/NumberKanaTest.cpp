/*
 * Checks the number readings in katakana: digitKana for one digit, wholeNumberKana and numberKana
 * for whole numbers and ordinals, and decimalKana for numbers that carry a point or comma. Up to
 * four digits a number is said with place words; from five digits on it is said digit by digit.
 * wholeNumberKana returns 1 and writes the reading, or returns 0 and empties the result.
 * decimalKana returns 0 and leaves the result as it was.
 */
#include "japanese/NumberKana.h"

#include <gtest/gtest.h>

namespace {

// One input word and the katakana expected for it; in the decimal cases a null katakana means the
// word must be refused.
struct NumberCase {
    const char16_t* word;
    const char16_t* katakana;
};

// Turns a null-terminated UTF-16 literal into a QString, so the cases can be compared with the
// QString results.
QString q(const char16_t* text) { return QString::fromUtf16(text); }

} // namespace

TEST(NumberKana, DigitWordsEndInOneSpace)
{
    // Every digit word carries a trailing blank, and anything that is not an ASCII digit gives the
    // blank alone, so digits read one after another stay apart.
    EXPECT_EQ(digitKana(u'0'), q(u"ヌロ "));
    EXPECT_EQ(digitKana(u'4'), q(u"クヴァル "));
    EXPECT_EQ(digitKana(u'9'), q(u"ナウ "));
    EXPECT_EQ(digitKana(u'a'), q(u" "));
    EXPECT_EQ(digitKana(QChar(0xFF11)), q(u" ")); // a full-width digit is no digit here
}

// Blanks matter: the voice pauses longer at two.
TEST(NumberKana, WholeNumbersWithPlaceWordsUpToFourDigits)
{
    // A one before a place word is not said ("10" gives デク, not ウヌ デク), and empty places are
    // skipped ("2011" has no hundreds word); "10000" has five digits and falls back to digit by
    // digit.
    const NumberCase cases[] = {
        {u"5", u"クヴィン"},
        {u"10", u"デク"},
        {u"12", u"デク ドゥ"},
        {u"20", u"ドゥ  デク"},
        {u"100", u"チェント"},
        {u"1000", u"ミル"},
        {u"2011", u"ドゥ  ミル デク ウヌ"},
        {u"234", u"ドゥ  チェント トゥリ  デク クヴァル"},
        {u"9999", u"ナウ  ミル ナウ  チェント ナウ  デク ナウ"},
        {u"10000", u"ウヌ ヌロ ヌロ ヌロ ヌロ"},
        {u"12345", u"ウヌ ドゥ  トゥリ  クヴァル  クヴィン"},
    };
    for (const auto& c : cases) {
        // The result starts as "old", so each check proves the call overwrites the result instead
        // of appending to it.
        QString result = QStringLiteral("old");
        EXPECT_EQ(wholeNumberKana(q(c.word), result), 1) << q(c.word).toStdString();
        EXPECT_EQ(result, q(c.katakana)) << q(c.word).toStdString();
        // numberKana has to give the same reading as wholeNumberKana for every whole number here.
        numberKana(q(c.word), result);
        EXPECT_EQ(result, q(c.katakana)) << q(c.word).toStdString();
    }
}

TEST(NumberKana, OrdinalsTakeTheAdjectiveEnding)
{
    // The ordinal ending sticks to the last word with no blank before it; a trailing '.' or ','
    // gives the same ending as "a".
    const NumberCase cases[] = {
        {u"5a", u"クヴィンア"},
        {u"5an", u"クヴィンアン"},
        {u"12a", u"デク ドゥア"},
        {u"3.", u"トゥリア"},
        {u"3,", u"トゥリア"},
        {u"20an", u"ドゥ  デクアン"},
    };
    for (const auto& c : cases) {
        QString result;
        EXPECT_EQ(wholeNumberKana(q(c.word), result), 1) << q(c.word).toStdString();
        EXPECT_EQ(result, q(c.katakana)) << q(c.word).toStdString();
    }
}

TEST(NumberKana, WordsThatAreNoWholeNumberClearTheResult)
{
    // Refused words: empty, a leading zero, a lone zero, letters before the digits, an unknown or
    // doubled ending, a decimal, and full-width digits. Each must leave an empty result, not
    // "old".
    for (const char16_t* word : {u"", u"07", u"0", u"a5", u"5b", u"an", u"5.5", u"5aa", u"１２"}) {
        QString result = QStringLiteral("old");
        EXPECT_EQ(wholeNumberKana(q(word), result), 0) << q(word).toStdString();
        EXPECT_TRUE(result.isEmpty()) << q(word).toStdString();
    }
}

TEST(NumberKana, DecimalsAreSaidDigitByDigit)
{
    // Each character becomes a comma plus its word, and a mark word is followed by a blank; ".,5"
    // shows that a word may begin with its marks.
    const NumberCase cases[] = {
        {u"3.14", u",トゥリ,プンクト ,ウヌ,クヴァル"},
        {u"2.5", u",ドゥ,プンクト ,クヴィン"},
        {u"1,000", u",ウヌ,コモ ,ヌロ,ヌロ,ヌロ"},
        {u".5.", nullptr},  // ends in a mark
        {u"1.", nullptr},   // too short
        {u"3.5x", nullptr}, // a letter among the digits
        {u"2011", nullptr}, // no mark at all
        {u".,5", u",プンクト ,コモ ,クヴィン"},
    };
    for (const auto& c : cases) {
        QString result = QStringLiteral("old");
        const int handled = decimalKana(q(c.word), result);
        // A refused word must leave "old" untouched, unlike wholeNumberKana, which clears the
        // result.
        EXPECT_EQ(handled, c.katakana ? 1 : 0) << q(c.word).toStdString();
        EXPECT_EQ(result, c.katakana ? q(c.katakana) : QStringLiteral("old")) << q(c.word).toStdString();
    }
}
