#include "japanese/VortK.h"

#include "base/Text.h"
#include "esperanto/AccentedLetters.h"
#include "japanese/KatakanaTables.h"
#include "japanese/NumberKana.h"

namespace {

bool hasVowel(const QString& word)
{
    return std::any_of(word.cbegin(), word.cend(), isVowel);
}

// Letters that a word without vowels spells by name, "bo", "co", "Co"...
bool isNamedLetter(QChar c)
{
    static constexpr std::u16string_view letters = u"bcCdfgGhHjJklmnpqrsStvwyz";
    return letters.find(c.unicode()) != std::u16string_view::npos;
}

// bcd → bocodo: an abbreviation without vowels is said letter by letter.
QString spellLetterNames(const QString& word)
{
    QString out;
    out.reserve(word.size() * 2);
    for (const QChar c : word) {
        out += c;
        if (isNamedLetter(c))
            out += u'o';
    }
    return out;
}

// Three letters, then two, then one; a digit alone is said by its digit word;
// anything else passes as it is.
void transcribeEsperanto(QStringView word, QString& result)
{
    result.reserve(word.size() * 2);
    qsizetype i = 0;
    while (i < word.size()) {
        const QStringView rest = word.sliced(i);
        if (const Rule* rule = longestMatch(rest, katakanaThree, katakanaTwo, katakanaOne)) {
            result += toView(rule->value);
            i += qsizetype(rule->key.size());
        } else {
            const QChar c = rest.front();
            if (isAsciiDigit(c))
                result += digitKana(c);
            else
                result += c;
            i += 1;
        }
    }
}

} // namespace

void markPenultimate(QString& word)
{
    // The last vowel, not counting the first character.
    qsizetype last = word.size() - 1;
    while (last >= 1 && !isVowel(word[last]))
        --last;
    if (last < 1)
        return;
    if (isVowel(word[last - 1]))
        word.insert(last, u'-');
    else if (last >= 2 && isVowel(word[last - 2]))
        word.insert(last - 1, u'-');
}

QString vortK(const QString& word, bool noNotationMarks)
{
    // The elided article and a comma are fixed words.
    if (word == QLatin1String("l'"))
        return QStringLiteral("ル");
    if (word == QLatin1String(","))
        return QStringLiteral("、");
    QString result;
    QString w = word;
    if (decimalKana(w, result) == 1 || wholeNumberKana(w, result) == 1)
        return result;
    markAccentedLetters(noNotationMarks, w);
    if (!hasVowel(w))
        w = spellLetterNames(w);
    markPenultimate(w);
    transcribeEsperanto(w, result);
    return result;
}
