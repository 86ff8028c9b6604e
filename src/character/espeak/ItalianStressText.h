#pragma once

#include <QString>

// Prepares text for the Italian voice so that it stresses the syllable that the Esperanto
// respelling marks. The respelling marks an open stressed syllable with a doubled vowel and
// an apostrophe ("saluu'ton") and a closed one with an apostrophe after its last consonant
// ("ling'vo"); read as it stands, the Italian voice says the doubled vowel twice and lets the
// apostrophe push the stress onto the next syllable. Here the stressed vowel gets an accent
// instead ("salùton", "lìng'vo"), which the voice always honours. Before a last syllable of
// "cy", "gy" or "zy" and a vowel the doubled vowel stands without an apostrophe
// ("messaagyo" -> "messàgyo").
//
// Italian text as such passes unchanged: an apostrophe before a vowel or at a word end
// ("l'amico", "po'"), after a word's first consonants ("l'") or before an h that a vowel
// follows ("dell'hotel", "l'ho") is never a stress mark.
class ItalianStressText {
public:
    static QString prepare(const QString& text);
    static QString prepareWord(const QString& word);
    static bool hasStressMark(const QString& word);

private:
    static bool isStressMark(const QString& word, int apostrophe);
    static bool isDoubledVowelMark(const QString& word, int apostrophe);
    static bool isConsonantMark(const QString& word, int apostrophe);
    static bool isHardConsonantMark(const QString& word, int apostrophe);
    static int stressedVowelBefore(const QString& word, int apostrophe);
    static int vowelGroupsIn(const QString& text);
    static int unmarkedDoubledVowel(const QString& word);
};
