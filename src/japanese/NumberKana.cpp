#include "japanese/NumberKana.h"

#include "base/RuleTable.h"
#include "base/Text.h"
#include "esperanto/NumberWords.h"

#include <array>
#include <string_view>

namespace {

// Esperanto's digit and place words in katakana, each followed by one space.
constexpr NumberNames kanaNumbers = {
    {u"ヌロ ", u"ウヌ ", u"ドゥ ", u"トゥリ ", u"クヴァル ", u"クヴィン ", u"セス ", u"セプ ", u"オク ", u"ナウ "},
    u"デク ", u"チェント ", u"ミル "};

constexpr std::u16string_view pointWord = u",プンクト ";
constexpr std::u16string_view commaWord = u",コモ ";

constexpr std::u16string_view ordinalAccusative = u"アン";
constexpr std::u16string_view ordinalEnding = u"ア";

// The digit word of one digit without its trailing space.
QStringView bareDigitWord(QChar digit)
{
    const auto word = toView(kanaNumbers.digits[digit.unicode() - u'0']);
    return word.first(word.size() - 1);
}

} // namespace

QString digitKana(QChar digit)
{
    if (!isAsciiDigit(digit))
        return QStringLiteral(" ");
    return toView(kanaNumbers.digits[digit.unicode() - u'0']).toString();
}

void numberKana(const QString& digits, QString& result)
{
    sayNumber(digits, kanaNumbers, result);
}

int decimalKana(const QString& word, QString& result)
{
    if (word.size() <= 2 || word.endsWith(u'.') || word.endsWith(u','))
        return 0;
    // Checked before anything is built, so that a long word of letters costs
    // no more than a look at its first character.
    bool markSeen = false;
    for (const QChar c : word) {
        if (c == u'.' || c == u',')
            markSeen = true;
        else if (!isAsciiDigit(c))
            return 0;
    }
    if (!markSeen)
        return 0;
    QString katakana;
    katakana.reserve(word.size() * 5);
    for (const QChar c : word) {
        if (c == u'.') {
            katakana += toView(pointWord);
        } else if (c == u',') {
            katakana += toView(commaWord);
        } else {
            // A short pause before each digit: every digit is said alone.
            katakana += u',';
            katakana += bareDigitWord(c);
        }
    }
    result = katakana;
    return 1;
}

int wholeNumberKana(const QString& word, QString& result)
{
    result.clear();
    // A word beginning with 0 is left to the letter transcription, which reads
    // each digit.
    if (word.isEmpty() || word[0] < u'1' || word[0] > u'9')
        return 0;
    if (isNumber(word)) {
        numberKana(word, result);
        return 1;
    }
    const QStringView text(word);
    if (text.size() > 2 && text.endsWith(u"an") && isNumber(text.chopped(2))) {
        numberKana(text.chopped(2).toString(), result);
        result += toView(ordinalAccusative);
        return 1;
    }
    const QChar last = text.back();
    if (text.size() > 1 && (last == u'a' || last == u',' || last == u'.')
        && isNumber(text.chopped(1))) {
        numberKana(text.chopped(1).toString(), result);
        result += toView(ordinalEnding);
        return 1;
    }
    return 0;
}
