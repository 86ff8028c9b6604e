#pragma once

#include <QString>

// Where espeak-ng's IPA puts the primary stress of one word, counted in syllables from the
// word's end (0 = last syllable, 1 = last but one), so that two voices can be compared on
// the same word even when one of them says an extra vowel earlier in it.
//
// - The primary stress is the last "ˈ" (espeak-ng writes it right before the stressed
//   vowel or its syllable); secondary stress "ˌ" is ignored.
// - A syllable is a vowel letter. An i, ɪ, u or ʊ right after another vowel letter (length
//   marks and diacritics aside) is the glide of a falling diphthong and makes no syllable:
//   the Esperanto voice writes the endings -oj, -aŭ as "oɪ", "aʊ", the Italian voice writes
//   the respelled "oi", "au" with plain i and u. j and w are consonants.
// - The count is the number of syllables after the first vowel that follows the stress mark.
class IpaStress {
public:
    static constexpr int noStress = -1;

    static int syllablesAfterStress(const QString& ipa);
    static bool isVowelLetter(QChar c);
};
