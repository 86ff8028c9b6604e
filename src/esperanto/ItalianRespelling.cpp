#include "esperanto/ItalianRespelling.h"

#include "base/Text.h"
#include "esperanto/AccentedLetters.h"
#include "esperanto/NumberWords.h"
#include "esperanto/SyllableTables.h"

namespace {

// Letters that may stand between the stressed vowel and the last one (the
// semivowels u, U, w, y count; q and x do not).
const QLatin1StringView stressConsonants("bcCdfgGhHjJklmnprsStuUvwyz");

// The stress is left unmarked on a word ending in consonant + j/y + vowel (panjo,
// panjoj, panjon): the three-letter rules already give that syllable its weight.
bool endsInPalatalSyllable(QStringView w)
{
    QStringView p = w;
    if (p.size() > 6 && (p.endsWith(QLatin1StringView("ojn")) || p.endsWith(QLatin1StringView("ajn"))))
        p.chop(2);
    if (p.size() > 4
        && (p.endsWith(QLatin1StringView("oj")) || p.endsWith(QLatin1StringView("aj"))
            || p.endsWith(QLatin1StringView("on")) || p.endsWith(QLatin1StringView("an"))))
        p.chop(1);
    if (p.size() < 5)
        return false;
    static constexpr std::array<std::u16string_view, 7> endings = {u"ja", u"ju", u"je", u"jo", u"ya", u"yu", u"yo"};
    return isOneOf(p.right(2), endings) && QLatin1StringView("bcCdfgGklmnprsSt").contains(p.at(p.size() - 3));
}

// Esperanto stresses the vowel before the last one. The Italian voice is shown it
// by a doubled vowel and "'" when one letter stands between the two vowels
// (saluu'ton, familii'o), or by "'" between two consonants (ling'vo). A vowel in
// first position is never the last vowel, and nothing is marked when the letter
// before the last vowel is the first of the word.
void placeStressMark(QString& w)
{
    qsizetype p = w.size() - 1;
    while (p >= 1 && !isVowel(w.at(p)))
        --p;
    if (p < 1)
        return;
    const qsizetype q = p - 1;
    if (isVowel(w.at(q))) {
        w.insert(q + 1, QString(w.at(q)) + QLatin1Char('\''));
    } else if (stressConsonants.contains(w.at(q)) && q >= 1) {
        const qsizetype r = q - 1;
        if (isVowel(w.at(r)))
            w.insert(r + 1, QString(w.at(r)) + QLatin1Char('\''));
        else
            w.insert(r + 1, QLatin1Char('\''));
    }
}

// A full stop inside a word (an abbreviation, a host name) becomes a pause; a
// single consonant before it is read by its name.
void setFullStopsApart(QString& w)
{
    if (!w.contains(u'.'))
        return;
    QString out;
    out.reserve(w.size() * 2);
    qsizetype from = 0;
    for (qsizetype dot = w.indexOf(u'.'); dot >= 0; dot = w.indexOf(u'.', from)) {
        out += QStringView(w).mid(from, dot - from);
        const bool nextBelowA = dot + 1 >= w.size() || w.at(dot + 1) < u'a';
        const bool afterPause = out.size() >= 2 && out.at(out.size() - 2) == u'.';
        if (nextBelowA && !afterPause) {
            out += QStringLiteral(" . ");
        } else {
            // A single consonant before the dot is an initial, read by its name.
            if (out.size() == 1 && stressConsonants.contains(out.back()))
                out = charName(out);
            out += QStringLiteral(" .");
        }
        from = dot + 1;
    }
    out += QStringView(w).mid(from);
    w = out;
}

// "u.s.a" is read letter by letter: "u,so,a".
void spellDottedLetters(QString& w)
{
    static const QLatin1StringView consonants("bcdfghjklmnprstvyz");
    QString out;
    out.reserve(w.size() * 2);
    qsizetype i = 0;
    for (; i + 1 < w.size() && w.at(i + 1) == u'.'; i += 2) {
        const QChar letter = w.at(i);
        if (consonants.contains(letter))
            out += letter + QStringLiteral("o,");
        else if (letter == u'w')
            out += QStringLiteral("vavo,");
        else
            out += letter + QStringLiteral(",");
    }
    const QStringView rest = QStringView(w).mid(i);
    if (!rest.isEmpty() && QStringView(u"bcdfghjklmnprstvyz").contains(rest))
        out += rest.at(0) + QStringLiteral("o");
    else
        out += rest;
    w = out;
}

// A word without vowels is read by its letters: "hmmmm" -> "homomomomo".
void voiceConsonants(QString& w)
{
    static const QLatin1StringView named("bcCdfgGhHjJklmnpqrsStvwyz");
    QString out;
    out.reserve(w.size() * 2);
    for (const QChar c : std::as_const(w)) {
        out += c;
        if (named.contains(c))
            out += u'o';
    }
    w = out;
}

// The rules for one character that no syllable took.
void appendOneLetter(QStringView w, qsizetype i, QString& r)
{
    const QChar f = w.at(i);
    const QChar next = i + 1 < w.size() ? w.at(i + 1) : QChar();
    const QStringView next2 = w.mid(i + 1, qMin<qsizetype>(2, w.size() - i - 1));
    if (f == u'g') {
        // g before a palatal l or n: the Italian "gli" and "gn" would swallow it
        r += next2 == u"li" || next == u'n' ? QStringLiteral("g'") : QStringLiteral("g");
    } else if (f == u's') {
        const bool nextVoiced = !next.isNull() && QLatin1StringView("bdglmnrv").contains(next);
        const bool betweenVowels = !next.isNull() && isVowel(next) && !r.isEmpty() && isVowel(r.back());
        if (nextVoiced || betweenVowels)
            r += QStringLiteral("ss"); // Italian voices a single s there
        else if (next2 == u"ci" || next2 == u"ce")
            r += QStringLiteral("s'");
        else
            r += f;
    } else if (f >= u'0' && f <= u'9') {
        r += digitWord(f);
    } else if (const Rule* rule = syllables::oneLetterTable.match(w.sliced(i))) {
        r += toView(rule->value);
    } else {
        r += f;
    }
}

void readSyllables(QStringView w, QString& r)
{
    r.clear();
    r.reserve(w.size() * 2);
    qsizetype i = 0;
    while (i < w.size()) {
        if (const Rule* rule = longestMatch(w.sliced(i), syllables::threeLetterTable, syllables::twoLetterTable)) {
            r += toView(rule->value);
            i += qsizetype(rule->key.size());
        } else {
            appendOneLetter(w, i, r);
            i += 1;
        }
    }
}

} // namespace

void markStress(QString& word)
{
    const qsizetype ch = word.indexOf(QLatin1StringView("ch"));
    if (ch >= 0)
        word.replace(ch, 2, QStringLiteral("C"));
    if (word.size() > 3 && !endsInPalatalSyllable(word)) {
        placeStressMark(word);
        setFullStopsApart(word);
    }
    // The Italian voice stresses "-nto" endings well by itself (esperanto).
    if (word.size() > 5) {
        static constexpr std::array<std::u16string_view, 5> ntEndings = {u"n'ta", u"n'ti", u"n'tu", u"n'te", u"n'to"};
        if (isOneOf(QStringView(word).right(4), ntEndings))
            word.remove(word.size() - 3, 1);
    }
}

QString vortTAP(const QString& word, bool noNotationMarks)
{
    if (word == QLatin1StringView("l'"))
        return QStringLiteral("la");
    QString result;
    if (decimalWords(word, result) || numberWithSuffix(word, result))
        return result;
    QString w = word;
    markAccentedLetters(noNotationMarks, w);
    if (w.size() >= 2 && w.at(1) == u'.')
        spellDottedLetters(w);
    if (w.size() == 1 && w.at(0).toLower() >= u'a' && w.at(0).toLower() <= u'z')
        return charName(w);
    if (!std::any_of(w.cbegin(), w.cend(), isVowel))
        voiceConsonants(w);
    markStress(w);
    readSyllables(w, result);
    return result;
}
