#include "japanese/NumberKana.h"

#include "base/Text.h"
#include "esperanto/NumberWords.h"

#include <array>
#include <string_view>

namespace {

// Digit words 0-9, each followed by one space.
constexpr std::array<std::u16string_view, 10> digitWords = {
    u"ヌロ ", u"ウヌ ", u"ドゥ ", u"トゥリ ", u"クヴァル ",
    u"クヴィン ", u"セス ", u"セプ ", u"オク ", u"ナウ ",
};

// Place words for the thousands, hundreds and tens of a number of up to four digits.
constexpr std::u16string_view thousandWord = u"ミル ";
constexpr std::u16string_view hundredWord = u"チェント ";
constexpr std::u16string_view tenWord = u"デク ";

constexpr std::u16string_view pointWord = u",プンクト ";
constexpr std::u16string_view commaWord = u",コモ ";

constexpr std::u16string_view ordinalAccusative = u"アン";
constexpr std::u16string_view ordinalEnding = u"ア";

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

QStringView placeWord(qsizetype fromEnd)
{
    switch (fromEnd) {
    case 4: return view(thousandWord);
    case 3: return view(hundredWord);
    case 2: return view(tenWord);
    default: return {};
    }
}

// The digit word of one digit without its trailing space.
QStringView bareDigitWord(QChar digit)
{
    const auto word = view(digitWords[digit.unicode() - u'0']);
    return word.first(word.size() - 1);
}

} // namespace

QString digitKana(QChar digit)
{
    if (!isDigit(digit))
        return QStringLiteral(" ");
    return view(digitWords[digit.unicode() - u'0']).toString();
}

void numberKana(const QString& digits, QString& result)
{
    const qsizetype n = digits.size();
    const bool placed = n <= 4;
    QString words;
    words.reserve(n * 6);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar d = digits[i];
        const qsizetype fromEnd = n - i;
        const QStringView place = placed ? placeWord(fromEnd) : QStringView();
        if (d == u'0') {
            // A zero adds nothing to a number said with place words: 2011 has no hundreds.
            if (!placed)
                words += digitKana(d);
            continue;
        }
        if (d == u'1') {
            // 10 is "dek", 100 "cent", 1000 "mil": the one is said only on its own.
            if (fromEnd == 1 || !placed)
                words += digitKana(d);
        } else {
            words += digitKana(d);
            words += u' ';
        }
        words += place;
    }
    result = trimBlanks(words);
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
        else if (!isDigit(c))
            return 0;
    }
    if (!markSeen)
        return 0;
    QString katakana;
    katakana.reserve(word.size() * 5);
    for (const QChar c : word) {
        if (c == u'.') {
            katakana += view(pointWord);
        } else if (c == u',') {
            katakana += view(commaWord);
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
        result += view(ordinalAccusative);
        return 1;
    }
    const QChar last = text.back();
    if (text.size() > 1 && (last == u'a' || last == u',' || last == u'.')
        && isNumber(text.chopped(1))) {
        numberKana(text.chopped(1).toString(), result);
        result += view(ordinalEnding);
        return 1;
    }
    return 0;
}
