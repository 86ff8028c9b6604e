#include "character/espeak/ItalianStressText.h"

#include "base/Text.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

constexpr QChar apostrophe = u'\'';

// Stressed vowel -> the accented letter the Italian voice stresses. e and o take the acute
// accent: the grave one makes them open (è, ò), while Esperanto's e and o are the
// close-mid vowels that the voice says for an unaccented e and o.
struct AccentRow {
    char16_t plain;
    char16_t accented;
};
constexpr std::array<AccentRow, 5> accentTable = {{
    {u'a', u'à'},
    {u'e', u'é'},
    {u'i', u'ì'},
    {u'o', u'ó'},
    {u'u', u'ù'},
}};

bool isConsonant(QChar c)
{
    return c.isLetter() && !isVowel(c) && c.unicode() < 0x80;
}

QChar accented(QChar vowel)
{
    for (const auto& row : accentTable) {
        if (row.plain == vowel.unicode())
            return QChar(row.accented);
    }
    return vowel;
}

bool isWordChar(QChar c)
{
    return c.isLetter() || c == apostrophe;
}

} // namespace

QString ItalianStressText::prepare(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordChar(text.at(i))) {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text.at(end)))
            ++end;
        out += prepareWord(text.mid(i, end - i));
        i = end;
    }
    return out;
}

// The marks are found on the word as respelled, then rewritten from the right so that
// earlier positions stay valid.
QString ItalianStressText::prepareWord(const QString& word)
{
    QList<int> marks;
    for (int i = 1; i < word.size(); ++i) {
        if (word.at(i) == apostrophe && isStressMark(word, i))
            marks.prepend(i);
    }
    QString w = word;
    for (int i : marks) {
        if (isDoubledVowelMark(w, i)) {
            w.replace(i - 2, 3, accented(w.at(i - 1)));
            continue;
        }
        const int vowel = stressedVowelBefore(w, i);
        if (vowel >= 0)
            w[vowel] = accented(w.at(vowel));
    }
    const int doubled = unmarkedDoubledVowel(w);
    if (doubled >= 0)
        w.replace(doubled, 2, accented(w.at(doubled)));
    // A word that begins with "s'" and a consonant is spelled "esse" by the voice; the
    // apostrophe only kept the s apart from a c that the respelling has already rewritten.
    if (w.size() > 2 && w.at(0) == u's' && w.at(1) == apostrophe && isConsonant(w.at(2)))
        w.remove(1, 1);
    return w;
}

// Before a last syllable of "cy", "gy" or "zy" and a vowel the word conversion leaves the
// apostrophe out ("messaagyo"): the doubled vowel alone marks the stress there.
int ItalianStressText::unmarkedDoubledVowel(const QString& word)
{
    static constexpr std::array<QStringView, 3> palatals = {u"cy", u"gy", u"zy"};
    const int n = int(word.size());
    if (n < 5 || !isVowel(word.at(n - 1)))
        return -1;
    const QStringView last = QStringView(word).mid(n - 3, 2);
    if (std::none_of(palatals.begin(), palatals.end(), [last](QStringView p) { return last == p; }))
        return -1;
    const QChar vowel = word.at(n - 4);
    return isVowel(vowel) && word.at(n - 5) == vowel ? n - 5 : -1;
}

bool ItalianStressText::hasStressMark(const QString& word)
{
    for (int i = 1; i < word.size(); ++i) {
        if (word.at(i) == apostrophe && isStressMark(word, i))
            return true;
    }
    return false;
}

bool ItalianStressText::isStressMark(const QString& word, int apostrophe)
{
    return isDoubledVowelMark(word, apostrophe) || isConsonantMark(word, apostrophe);
}

// "saluu'ton": the doubled vowel right before the apostrophe is the stressed one.
bool ItalianStressText::isDoubledVowelMark(const QString& word, int apostrophe)
{
    return apostrophe >= 2 && isVowel(word.at(apostrophe - 1)) && word.at(apostrophe - 1) == word.at(apostrophe - 2);
}

// "ling'vo", "kau'zo": an apostrophe between a letter and a consonant closes the stressed
// syllable. The respelling also writes "g'n", "g'li" (a hard g) and "s'tzz" (s before c);
// those are the stress mark only when a single vowel group follows, as after a stress mark
// ("sig'no", against the hard g of "ig'noranto").
bool ItalianStressText::isConsonantMark(const QString& word, int apostrophe)
{
    if (apostrophe < 1 || apostrophe + 1 >= word.size())
        return false;
    if (!word.at(apostrophe - 1).isLetter() || !isConsonant(word.at(apostrophe + 1)))
        return false;
    // The respelling's h is always followed by f or z; an Italian elision is not a mark.
    if (word.at(apostrophe + 1) == u'h' && apostrophe + 2 < word.size() && isVowel(word.at(apostrophe + 2)))
        return false;
    if (stressedVowelBefore(word, apostrophe) < 0)
        return false;
    return !isHardConsonantMark(word, apostrophe) || vowelGroupsIn(word.mid(apostrophe + 1)) == 1;
}

bool ItalianStressText::isHardConsonantMark(const QString& word, int apostrophe)
{
    const QChar before = word.at(apostrophe - 1);
    const QStringView after = QStringView(word).mid(apostrophe + 1);
    if (before == u'g')
        return after.startsWith(u'n') || after.startsWith(u"li");
    return before == u's' && after.startsWith(u"tzz");
}

// The vowel of the syllable before the apostrophe: the last vowel of the last vowel group,
// except in a falling diphthong written with i or u (from j and ŭ: "shai'ni", "kau'zo"),
// where the vowel before the glide carries the stress.
int ItalianStressText::stressedVowelBefore(const QString& word, int apostrophe)
{
    int last = apostrophe - 1;
    while (last >= 0 && !isVowel(word.at(last)))
        --last;
    if (last < 0)
        return -1;
    const bool glide = word.at(last) == u'i' || word.at(last) == u'u';
    if (glide && last > 0 && isVowel(word.at(last - 1)) && word.at(last - 1) != word.at(last))
        return last - 1;
    return last;
}

int ItalianStressText::vowelGroupsIn(const QString& text)
{
    int groups = 0;
    bool inGroup = false;
    for (QChar c : text) {
        const bool vowel = isVowel(c);
        if (vowel && !inGroup)
            ++groups;
        inGroup = vowel;
    }
    return groups;
}
