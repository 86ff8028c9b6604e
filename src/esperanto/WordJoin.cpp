/*
 * Splits a piece of text into words for a caller's callback and joins the converted words back
 * into one result string, in the form the Japanese or the Italian voice needs. The caller converts
 * each word that forEachWord hands it and passes the outcome to one of the append functions, which
 * read the tail of the shared result to choose the separators.
 */
#include "esperanto/WordJoin.h"

#include "base/Text.h"

#include <array>
#include <string_view>

namespace {

// Punctuation that the Japanese voice attaches to the word before it.
constexpr std::array<std::u16string_view, 5> attachedMarks = {u"?", u",", u"。", u"!", u"、"};

qsizetype lastNonBlank(const QString& text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && text.at(i) == u' ')
        --i;
    return i;
}

} // namespace

void forEachWord(const QString& text, const std::function<void(const QString&)>& word)
{
    const qsizetype firstBlank = text.indexOf(u' ');
    if (firstBlank < 0) {
        word(text);
        return;
    }
    word(text.left(firstBlank));
    // Trailing blanks are left out of the walk: "a  b" gives "a" and "b", while "a  " gives "a"
    // and then an empty word.
    const qsizetype end = lastNonBlank(text) + 1;
    qsizetype pos = firstBlank + 1;
    for (;;) {
        while (pos < end && text.at(pos) == u' ')
            ++pos;
        const qsizetype blank = pos < end ? text.indexOf(u' ', pos) : -1;
        if (blank < 0 || blank >= end) {
            word(pos < end ? text.mid(pos, end - pos) : QString());
            return;
        }
        word(text.mid(pos, blank - pos));
        pos = blank + 1;
    }
}

void appendForJapaneseVoice(QString& result, QString word)
{
    if (word == u".")
        word = QStringLiteral("。");
    // For example, "ア, " followed by "?" becomes "ア?".
    if (word.isEmpty() || isOneOf(word, attachedMarks)) {
        if (result.endsWith(QLatin1StringView(", ")))
            result.chop(2);
        result += word;
        return;
    }
    result += word;
    result += QStringLiteral(", ");
}

void appendForItalianVoice(QString& result, const QString& word)
{
    // For example, "kun " followed by "nun" gives "kun , nun ".
    if (!word.isEmpty() && result.size() >= 2 && result.at(result.size() - 2) == word.at(0) && result.back() == u' ')
        result += QStringLiteral(", ");
    result += word;
    result += u' ';
}
