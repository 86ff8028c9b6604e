#include "character/espeak/RespelledWord.h"

#include "base/Text.h"
#include "character/espeak/ItalianStressText.h"

#include <QList>

#include <array>
#include <string_view>

namespace {

// When a spelling stands for its sound: always, only at the start of the word, or only
// before what follows it.
enum class When { always, wordStart, beforeFrontVowel, beforeConsonant, beforeNoHConvention };

struct Spelling {
    std::u16string_view letters;
    const char* phonemes; // mnemonics of espeak-ng's Italian voice
    When when;
};

// The respelling's consonants, longest first; the first that fits is read. "hf" and "hz"
// before a vowel are the h- and z-conventions, so an "sh" before them is an s before an
// Esperanto h or z ("dishfe..."), while "shf" before a consonant is ŝ and f ("kloshfloo'roi"),
// and an "ssh" is an s before ŝ ("disshii'ri").
constexpr std::array<Spelling, 37> spellings = {{
    {u"tzzu", "ts", When::beforeConsonant}, // a lone c
    {u"tzz", "ts", When::always},
    {u"ssh", "sS", When::beforeNoHConvention},
    {u"zz", "ts", When::wordStart}, // "zzento", "zzirkomflekso"
    {u"hz", "z", When::always},
    {u"zj", "Z", When::always},
    {u"hf", "h", When::always},
    {u"fh", "h", When::always},
    {u"cy", "tS", When::always},
    {u"gy", "dZ", When::always},
    {u"gh", "g", When::beforeFrontVowel},
    {u"sh", "S", When::beforeNoHConvention},
    {u"ss", "s", When::always},
    {u"c", "tS", When::beforeFrontVowel},
    {u"g", "dZ", When::beforeFrontVowel},
    {u"c", "k", When::always},
    {u"g", "g", When::always},
    {u"j", "j", When::always},
    {u"y", "j", When::always},
    {u"w", "w", When::always},
    {u"x", "ks", When::always},
    {u"q", "k", When::always},
    {u"r", "R", When::always},
    {u"h", "h", When::always},
    {u"b", "b", When::always},
    {u"d", "d", When::always},
    {u"f", "f", When::always},
    {u"k", "k", When::always},
    {u"l", "l", When::always},
    {u"m", "m", When::always},
    {u"n", "n", When::always},
    {u"p", "p", When::always},
    {u"s", "s", When::always},
    {u"t", "t", When::always},
    {u"v", "v", When::always},
    {u"z", "z", When::always},
    {u"'", "", When::always}, // the apostrophe only separates
}};

// A vowel as written: plain, or with the accent that ItalianStressText gives the stressed one.
struct VowelLetter {
    char16_t letter;
    const char* phoneme;
    bool stressed;
};

constexpr std::array<VowelLetter, 12> vowelLetters = {{
    {u'a', "a", false}, {u'e', "e", false}, {u'i', "i", false}, {u'o', "o", false}, {u'u', "u", false},
    {u'à', "a", true},  {u'é', "e", true},  {u'è', "e", true},  {u'ì', "i", true},  {u'ó', "o", true},
    {u'ò', "o", true},  {u'ù', "u", true},
}};

// Esperanto's article, conjunctions, prepositions and personal pronouns, as respelled: the
// Esperanto voice says them without stress, leaning on the next word.
constexpr std::array<std::u16string_view, 44> littleWords = {
    u"la",  u"kai", u"cyu", u"au",   u"sed",  u"se",  u"ke",  u"ju",  u"des", u"cyar", u"ol",
    u"mi",  u"vi",  u"li",  u"shi",  u"gi",   u"ni",  u"si",  u"sin", u"min", u"vin",  u"lin",
    u"de",  u"en",  u"al",  u"el",   u"da",   u"je",  u"por", u"pri", u"kun", u"sen",  u"sur",
    u"sub", u"tra", u"pro", u"per",  u"dum",  u"lau", u"gis", u"ce",  u"ci",  u"jen",  u"ne",
};

struct Segment {
    const char* phonemes;
    bool nucleus = false; // the vowel of a syllable
    bool accented = false;
};

QChar letterAt(QStringView word, qsizetype i)
{
    return i < word.size() ? word.at(i) : QChar();
}

bool isVowelLetter(QChar c)
{
    for (const VowelLetter& v : vowelLetters) {
        if (v.letter == c.unicode())
            return true;
    }
    return false;
}

bool isFrontVowel(QChar c)
{
    return c == u'i' || c == u'e' || c == u'ì' || c == u'é' || c == u'è';
}

bool isConsonantLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter() && !isVowel(c);
}

// The next letter that is not an apostrophe.
QChar nextLetter(QStringView word, qsizetype i)
{
    while (i < word.size() && word.at(i) == u'\'')
        ++i;
    return letterAt(word, i);
}

bool fits(const Spelling& s, QStringView word, qsizetype i)
{
    if (!word.mid(i).startsWith(QStringView(s.letters.data(), qsizetype(s.letters.size()))))
        return false;
    const QChar next = letterAt(word, i + qsizetype(s.letters.size()));
    switch (s.when) {
    case When::always:
        return true;
    case When::wordStart:
        return i == 0;
    case When::beforeFrontVowel:
        return isFrontVowel(next);
    case When::beforeConsonant:
        return isConsonantLetter(next);
    case When::beforeNoHConvention:
        return (next != u'f' && next != u'z') || !isVowelLetter(nextLetter(word, i + qsizetype(s.letters.size()) + 1));
    }
    return false;
}

// An unaccented i after a vowel and before none is the glide of Esperanto j; a u after a
// or e the glide of ŭ. The respelling writes j and ŭ as i and u only where no vowel follows.
bool isGlide(QStringView word, qsizetype i, const QList<Segment>& before)
{
    const QChar c = word.at(i);
    if ((c != u'i' && c != u'u') || before.isEmpty() || !before.last().nucleus || isVowelLetter(nextLetter(word, i + 1)))
        return false;
    if (c == u'i')
        return true;
    const QChar previous = letterAt(word, i - 1);
    return previous == u'a' || previous == u'e' || previous == u'à' || previous == u'é';
}

bool readVowel(QStringView word, qsizetype i, QList<Segment>& segments)
{
    for (const VowelLetter& v : vowelLetters) {
        if (v.letter != word.at(i).unicode())
            continue;
        if (!v.stressed && isGlide(word, i, segments))
            segments.append({v.letter == u'i' ? "I" : "U"});
        else
            segments.append({v.phoneme, true, v.stressed});
        return true;
    }
    return false;
}

// Reads the sounds of the word; false when a character has no reading.
bool readSegments(QStringView word, QList<Segment>& segments)
{
    qsizetype i = 0;
    while (i < word.size()) {
        if (readVowel(word, i, segments)) {
            ++i;
            continue;
        }
        const Spelling* found = nullptr;
        for (const Spelling& s : spellings) {
            if (fits(s, word, i)) {
                found = &s;
                break;
            }
        }
        if (!found)
            return false;
        segments.append({found->phonemes});
        i += qsizetype(found->letters.size());
    }
    return true;
}

// The nucleus that carries the primary stress, or -1 for none.
qsizetype primaryStress(const QList<Segment>& segments, bool littleWord)
{
    QList<qsizetype> nuclei;
    qsizetype accented = -1;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (!segments.at(i).nucleus)
            continue;
        nuclei.append(i);
        if (segments.at(i).accented)
            accented = i;
    }
    if (accented >= 0)
        return accented;
    if (nuclei.size() >= 2)
        return nuclei.at(nuclei.size() - 2);
    if (nuclei.size() == 1 && !littleWord)
        return nuclei.first();
    return -1;
}

} // namespace

QString RespelledWord::phonemes(const QString& word)
{
    const QString lower = word.toLower();
    QList<Segment> segments;
    if (!readSegments(ItalianStressText::prepareWord(lower), segments))
        return {};
    const qsizetype primary = primaryStress(segments, isLittleWord(lower));
    QString out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i == primary)
            out += u'\'';
        else if (segments.at(i).accented)
            out += u','; // an earlier mark in a word of two: secondary stress
        out += QLatin1String(segments.at(i).phonemes);
    }
    return out;
}

bool RespelledWord::isLittleWord(const QString& word)
{
    QString bare = word.toLower();
    bare.remove(u'\'');
    return isOneOf(bare, littleWords);
}
