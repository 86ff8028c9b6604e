/*
 * Finds the last primary stress mark and walks forward, skipping length marks and combining
 * diacritics. The first vowel reached is the stressed one, and each later vowel that starts a
 * syllable adds one to the count.
 */
#include "support/IpaStress.h"

namespace {

constexpr QStringView vowelLetters = u"aeiouyæɑɐɒɔəɘɚɛɜɝɞɤɨɪʉʊʌɯøœɵɶ";
constexpr QChar primaryStress = u'ˈ';
constexpr QChar lengthMark = u'ː';

bool isGlide(QChar c)
{
    return c == u'i' || c == u'ɪ' || c == u'u' || c == u'ʊ';
}

bool isMarkOrLength(QChar c)
{
    return c == lengthMark || c.category() == QChar::Mark_NonSpacing;
}

} // namespace

bool IpaStress::isVowelLetter(QChar c)
{
    return vowelLetters.contains(c);
}

int IpaStress::syllablesAfterStress(const QString& ipa)
{
    const qsizetype mark = ipa.lastIndexOf(primaryStress);
    if (mark < 0)
        return noStress;
    int syllables = 0;
    bool stressedFound = false;
    bool afterVowel = false;
    for (qsizetype i = mark + 1; i < ipa.size(); ++i) {
        const QChar c = ipa.at(i);
        if (isMarkOrLength(c))
            continue;
        const bool vowel = isVowelLetter(c);
        // For example, "ˈoɪ" yields 0, because ɪ follows a vowel, while "ˈkaza" yields 1.
        if (vowel && !(afterVowel && isGlide(c))) {
            if (stressedFound)
                ++syllables;
            stressedFound = true;
        }
        afterVowel = vowel;
    }
    // A stress mark with no vowel after it counts as no stress.
    return stressedFound ? syllables : noStress;
}
