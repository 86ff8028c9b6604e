#include "japanese/VortR.h"

#include "base/Text.h"
#include "japanese/RomajiTables.h"

namespace {

// Single letters that always read the same.
constexpr RuleTable romajiOne(std::array<Rule, 8>{{
    {u"a", u"ア"}, {u"i", u"イ"}, {u"u", u"ウ"}, {u"e", u"エ"}, {u"o", u"オ"},
    {u"n", u"ン"}, {u".", u"。"}, {u"-", u"ー"},
}});
static_assert(romajiOne.isSound() && romajiOne.keyLength() == 1);

// "oh" is a long o at the end of a word or before a full stop.
constexpr std::u16string_view longO = u"オオ";
// "m" before b, p or m is the moraic nasal; elsewhere it is dropped.
constexpr std::u16string_view nasalM = u"ン";
// A final apostrophe is a glottal stop; inside a word it only separates (kon'ya).
constexpr std::u16string_view glottalStop = u"ッ";

// Numbers are left to the Japanese voice, which reads them by itself.
bool isNumberWord(const QString& word)
{
    if (word.size() <= 2)
        return false;
    for (const QChar c : word)
        if (!(isAsciiDigit(c) || c == u'.' || c == u','))
            return false;
    return true;
}

// "o^saka" → "oosaka": a circumflex after a vowel doubles it, also after a
// vowel made this way ("o^^" → "ooo"); any other circumflex stays. One pass.
QString lengthenCircumflexVowels(const QString& word)
{
    if (!word.contains(u'^'))
        return word;
    QString out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c == u'^' && i > 0 && isVowel(out.back()))
            out += out.back();
        else
            out += c;
    }
    return out;
}

// The one-letter rules: the reading of the first character of `rest`.
QStringView oneLetterKana(QStringView rest)
{
    if (const Rule* rule = romajiOne.match(rest))
        return toView(rule->value);
    const QChar c = rest.front();
    if (c == u'm') {
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        return next == u'b' || next == u'p' || next == u'm' ? toView(nasalM) : QStringView();
    }
    if (c == u'\'')
        return rest.size() == 1 ? toView(glottalStop) : QStringView();
    return rest.first(1);
}

void transcribeRomaji(QStringView word, QString& result)
{
    result.reserve(word.size() * 2);
    qsizetype i = 0;
    while (i < word.size()) {
        const QStringView rest = word.sliced(i);
        if (const Rule* rule = longestMatch(rest, romajiFour, romajiThree, romajiTwo)) {
            result += toView(rule->value);
            // A long o before a consonant leaves the consonant to the next syllable.
            i += rest.startsWith(u"oh") && rule->key.size() == 3 ? 2 : qsizetype(rule->key.size());
        } else if (rest.startsWith(u"oh") && (rest.size() == 2 || rest[2] == u'.')) {
            result += toView(longO);
            i += 2;
        } else {
            result += oneLetterKana(rest);
            i += 1;
        }
    }
}

} // namespace

QString vortR(const QString& word)
{
    if (word == QLatin1String(","))
        return QStringLiteral("、");
    const QString lower = word.toLower();
    if (isNumberWord(lower))
        return lower;
    QString result;
    transcribeRomaji(lengthenCircumflexVowels(lower), result);
    return result;
}
