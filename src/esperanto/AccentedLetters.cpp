#include "esperanto/AccentedLetters.h"

// Each step rewrites the word in one left-to-right pass: the character before a
// mark is always the last character already written, since everything before the
// mark has been settled by then. This keeps long words linear.

namespace {

// "u~" is ŭ; any other tilde is a pause. A word that starts with "~" is left as
// it is: the tilde is then read by name.
void markTilde(QString& word)
{
    if (word.isEmpty() || word.at(0) == u'~' || !word.contains(u'~'))
        return;
    QString out;
    out.reserve(word.size());
    for (const QChar c : std::as_const(word)) {
        if (c != u'~')
            out += c;
        else if (out.back() == u'u')
            out.back() = u'U';
        else
            out += u' ';
    }
    word = out;
}

// "c^" and "cx" (and g h j s u): the pair becomes the upper-case letter. A mark in
// first position is not looked at, and the character right after a pair or a
// dropped "^" is taken as it stands. A stray "^" is dropped; a stray "x" becomes X,
// and the character after it is looked at again.
void markSuffix(QString& word, QChar mark)
{
    if (word.size() < 2 || word.indexOf(mark, 1) < 0)
        return;
    QString out;
    out.reserve(word.size());
    out += word.at(0);
    bool takeAsIs = false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (takeAsIs || c != mark) {
            out += c;
            takeAsIs = false;
        } else if (QLatin1StringView("cghjsu").contains(out.back())) {
            out.back() = out.back().toUpper();
            takeAsIs = true;
        } else if (mark == u'x') {
            out += QLatin1Char('X');
        } else {
            takeAsIs = true;
        }
    }
    word = out;
}

// h-notation (ch gh hh jh sh), used only in a chunk that has no other notation
// marks. "flugh..." (flughaveno, flugholo) is a compound, not a gh.
void markHNotation(QString& word)
{
    if (word.startsWith(QLatin1StringView("flugh")) || word.indexOf(u'h', 1) < 0)
        return;
    QString out;
    out.reserve(word.size());
    out += word.at(0);
    for (qsizetype i = 1; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c == u'h' && QLatin1StringView("cghjs").contains(out.back()))
            out.back() = out.back().toUpper();
        else
            out += c;
    }
    word = out;
}

} // namespace

void markAccentedLetters(bool noNotationMarks, QString& word)
{
    markTilde(word);
    markSuffix(word, QLatin1Char('^'));
    markSuffix(word, QLatin1Char('x'));
    if (!noNotationMarks) {
        // A text written with x-marks may still spell ĉi the Italian way, as "chi".
        const qsizetype at = word.indexOf(QLatin1StringView("chi"));
        if (at >= 0)
            word.replace(at, 3, QLatin1StringView("Ci"));
        return;
    }
    markHNotation(word);
}
