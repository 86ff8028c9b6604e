#pragma once

#include "esperanto/WordConversion.h"

#include <QString>

// One Esperanto word in katakana for the Japanese voice, with the stressed vowel
// lengthened where the word's shape allows: saluton → サルートン. Numbers are said
// as number words, a word without vowels by its letter names. Never fails: unknown
// characters pass through. noNotationMarks: which notations mark accented letters
// (see markAccentedLetters).
QString vortK(const QString& word, bool noNotationMarks);

// vortK as henkan takes it, for the Japanese voice.
inline constexpr VortRoutine katakanaTranscription = {vortK, u"vortK  "};

// Puts the stress mark "-" after the vowel before the last vowel, when one vowel
// or one consonant stands between them: domo → do-mo, tio → ti-o; esperanto,
// lingvo and kaj are left as they are.
void markPenultimate(QString& word);
