#include "character/espeak/ItalianVoiceText.h"

#include "base/CharSet.h"
#include "base/Text.h"
#include "character/espeak/ItalianStressText.h"
#include "character/espeak/RespelledWord.h"

#include <array>
#include <string_view>

namespace {

// Spellings of the respelling that no Italian word has.
constexpr std::array<std::u16string_view, 5> respellingOnly = {u"tzz", u"hz", u"zj", u"hf", u"fh"};
// These two are Italian-free only before a vowel ("cyamb'ro", not "cyber"'s y alone).
constexpr std::array<std::u16string_view, 2> respellingBeforeVowel = {u"cy", u"gy"};

bool isWordChar(QChar c)
{
    return c.isLetter() || c == u'\'';
}

qsizetype wordEnd(const QString& text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && isWordChar(text.at(end)))
        ++end;
    return end;
}

bool hasBeforeVowel(const QString& word, std::u16string_view spelling)
{
    const QStringView s(spelling.data(), qsizetype(spelling.size()));
    for (qsizetype at = word.indexOf(s); at >= 0; at = word.indexOf(s, at + 1)) {
        if (at + s.size() < word.size() && isVowel(word.at(at + s.size())))
            return true;
    }
    return false;
}

} // namespace

bool ItalianVoiceText::isRespelled(const QString& word)
{
    const QString lower = word.toLower();
    if (lower.startsWith(u"zz") || ItalianStressText::hasStressMark(lower))
        return true;
    for (std::u16string_view s : respellingOnly) {
        if (lower.contains(QStringView(s.data(), qsizetype(s.size()))))
            return true;
    }
    for (std::u16string_view s : respellingBeforeVowel) {
        if (hasBeforeVowel(lower, s))
            return true;
    }
    return false;
}

bool ItalianVoiceText::hasRespelledWord(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype end = wordEnd(text, i);
        if (isRespelled(text.mid(i, end - i)))
            return true;
        i = end;
    }
    return false;
}

// espeak-ng reads phoneme input only where "[[" begins a word of its own or follows a
// clause mark: glued to any other mark (« » „ ‘ ` { } ° € £ © ® ™ § ½ ² × · • & ( ")
// the word and the mark are both lost. Such a mark is set apart by a blank, which keeps
// the word and lets the voice treat the mark as it treats one standing alone.
constexpr CharSet keepsAGluedWord = u" ,.;:!?-0123456789";

void setApartFromAWordThatFollows(QString& out)
{
    if (!out.isEmpty() && !out.back().isSpace() && !keepsAGluedWord.contains(out.back()))
        out += u' ';
}

// Text between words stays text; a bracket is set apart so that neither the text's own
// "[[" nor a "[" right before a word is taken for phoneme input.
QString ItalianVoiceText::betweenWords(QStringView text)
{
    QString out = text.toString();
    out.replace(u'[', QStringLiteral("[ "));
    return out;
}

VoiceRun ItalianVoiceText::prepare(const QString& text)
{
    if (!hasRespelledWord(text))
        return {false, text, false};
    QString out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordChar(text.at(i))) {
            qsizetype end = i;
            while (end < text.size() && !isWordChar(text.at(end)))
                ++end;
            out += betweenWords(QStringView(text).mid(i, end - i));
            i = end;
            continue;
        }
        const qsizetype end = wordEnd(text, i);
        const QString word = text.mid(i, end - i);
        const QString phonemes = RespelledWord::phonemes(word);
        if (phonemes.isEmpty()) {
            out += ItalianStressText::prepareWord(word);
        } else {
            setApartFromAWordThatFollows(out);
            out += QStringLiteral("[[") + phonemes + QStringLiteral("]]");
        }
        i = end;
    }
    return {false, out, true};
}
