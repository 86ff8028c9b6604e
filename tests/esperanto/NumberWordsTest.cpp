/*
 * Checks how the number-word helpers turn characters, digits and numbers into spoken Esperanto
 * words. It covers single-character names, digit words with a trailing blank, whole numbers with
 * place words, decimals read digit by digit, and numbers that end in an ordinal ending or a
 * punctuation mark. Each table row pairs an input with its exact expected output, blanks included.
 * The rejection cases also check what each helper leaves in its output argument when it declines a
 * word.
 */
#include "esperanto/NumberWords.h"

#include "support/TestText.h"

#include <gtest/gtest.h>

// charName names only single characters from a fixed set, and only the listed capitals have names.
// A and X, strings of more than one character, the empty string, an unlisted symbol and a lone
// surrogate all come back unchanged.
TEST(NumberWords, CharNameNamesLettersDigitsAndSymbols)
{
    const Case cases[] = {
        {u"0", u"nulo"}, {u"8", u"ok"},   {u"9", u"nau~"},   {u"a", u"a"},       {u"b", u"bo"},
        {u"z", u"zo"},   {u"q", u"kuo"},  {u"w", u"vavo"},   {u"x", u"ikso"},    {u"y", u"ipsilono"},
        {u"C", u"cyo"},  {u"G", u"gyo"},  {u"H", u"fho"},    {u"J", u"zjo"},     {u"S", u"syo"},
        {u"U", u"u"},    {u":", u"dupunkto"}, {u"/", u"oblikvo"}, {u".", u"punkto"}, {u"~", u"tildo"},
        {u"?", u"demandosigno"}, {u"=", u"egalo"}, {u"@", u"heliko"}, {u"-", u"streketo"},
        {u"_", u"substreko"}, {u"+", u"pluso"}, {u"#", u"dieso"},
        // anything else comes back unchanged
        {u"A", u"A"}, {u"X", u"X"}, {u"bo", u"bo"}, {u"", u""}, {u"!", u"!"}, {u"\u00e9", u"\u00e9"},
        {u"\xd800", u"\xd800"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(charName(s(c.in))), u8(s(c.out))) << QString(s(c.in)).toStdString();
}

TEST(NumberWords, DigitWordsEndWithABlank)
{
    // digitWord reads one ASCII digit. Any other input, including two digits, the empty string or
    // a non-ASCII digit, gives a lone blank, so the result can always be appended.
    const Case cases[] = {
        {u"0", u"nulo "}, {u"1", u"unu "}, {u"2", u"du "},  {u"3", u"tri "}, {u"4", u"kvar "},
        {u"5", u"kvin "}, {u"6", u"ses "}, {u"7", u"sep "}, {u"8", u"oc "},  {u"9", u"nau "},
        {u"a", u" "},     {u"12", u" "},   {u"", u" "},     {u"\u0663", u" "}, // an Arabic-Indic 3 is no digit here
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(digitWord(s(c.in))), u8(s(c.out))) << QString(s(c.in)).toStdString();
}

TEST(NumberWords, WholeNumbersWithPlaceWordsUpToFourDigits)
{
    // Up to four digits, a number is read with place words, and a leading one before a place word
    // is dropped: 1000 gives mil and 101 gives zzento unu. From five digits on, each digit is read
    // separately. The double blanks after some digit words are part of the expected output.
    const Case cases[] = {
        {u"1", u"unu"},
        {u"3", u"tri"},
        {u"10", u"dek"},
        {u"11", u"dek unu"},
        {u"20", u"du  dek"},
        {u"100", u"zzento"},
        {u"101", u"zzento unu"},
        {u"1000", u"mil"},
        {u"2024", u"du  mil du  dek kvar"},
        {u"1999", u"mil nau  zzento nau  dek nau"},
        {u"9999", u"nau  mil nau  zzento nau  dek nau"},
        {u"10000", u"unu nulo nulo nulo nulo"},
        {u"12345", u"unu du  tri  kvar  kvin"},
    };
    for (const Case& c : cases) {
        // The output is seeded with a stale value to show that numberWords replaces it rather than
        // appending to it.
        QString result = QStringLiteral("stale");
        numberWords(s(c.in), result);
        EXPECT_EQ(u8(result), u8(s(c.out))) << QString(s(c.in)).toStdString();
    }
}

TEST(NumberWords, DecimalNumbersAreReadDigitByDigit)
{
    // A decimal is one point or comma with digits after it, and digits before it are optional. The
    // separator is named punkto or komo, and every part is framed by blanks and commas. For
    // example, 3.14 gives tri, punkto, unu, kvar.
    QString result;
    ASSERT_TRUE(decimalWords(QStringLiteral("3.14"), result));
    EXPECT_EQ(u8(result), u8(QStringLiteral(" tri , punkto ,  unu , kvar ,")));
    ASSERT_TRUE(decimalWords(QStringLiteral("3,5"), result));
    EXPECT_EQ(u8(result), u8(QStringLiteral(" tri , komo ,  kvin ,")));
    ASSERT_TRUE(decimalWords(QStringLiteral(".50"), result));
    EXPECT_EQ(u8(result), u8(QStringLiteral(" punkto ,  kvin , nulo ,")));

    // Not decimal numbers: the result is left as it was.
    for (const char16_t* word : {u"3.5a", u"3.5.", u"35,", u"1.", u"35", u"123", u"a.b", u"", u"3-5"}) {
        // When decimalWords rejects a word it returns false and leaves the output alone, so the
        // output is reset to kept before each word.
        result = QStringLiteral("kept");
        EXPECT_FALSE(decimalWords(s(word), result)) << QString(s(word)).toStdString();
        EXPECT_EQ(u8(result), u8(QStringLiteral("kept")));
    }
}

TEST(NumberWords, NumbersAndOrdinals)
{
    // An ordinal ending a or an, or a trailing comma or full stop, is appended after the number
    // words. Before the ending a, six is written se'sa with a stress mark.
    const Case handled[] = {
        {u"3", u"tri"},
        {u"2024", u"du  mil du  dek kvar"},
        {u"3a", u"tria"},
        {u"3an", u"trian"},
        {u"21a", u"du  dek unua"},
        {u"6a", u"se'sa"},
        {u"16an", u"dek se'san"},
        {u"7,", u"sep,"},
        {u"7.", u"sep."},
        {u"10000a", u"unu nulo nulo nulo nuloa"},
    };
    for (const Case& c : handled) {
        QString result;
        EXPECT_TRUE(numberWithSuffix(s(c.in), result)) << QString(s(c.in)).toStdString();
        EXPECT_EQ(u8(result), u8(s(c.out))) << QString(s(c.in)).toStdString();
    }
    // A leading zero, letters that are no ordinal ending, a hyphen: not handled,
    // and the result is cleared.
    for (const char16_t* word : {u"07", u"0", u"a3", u"3b", u"3aj", u"3-", u"3-a", u"an", u"", u"3\u0663"}) {
        // Unlike decimalWords, numberWithSuffix clears the output when it rejects a word, so the
        // stale seed must come back empty.
        QString result = QStringLiteral("stale");
        EXPECT_FALSE(numberWithSuffix(s(word), result)) << QString(s(word)).toStdString();
        EXPECT_TRUE(result.isEmpty());
    }
}
