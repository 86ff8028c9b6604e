#pragma once

#include <QString>

struct Context;

// One Esperanto word in katakana for the Japanese voice, with the stressed vowel
// lengthened where the word's shape allows: saluton → サルートン. Numbers are said
// as number words, a word without vowels by its letter names. The word is not
// changed; `result` is overwritten. Never fails: unknown characters pass through.
// Reads state.noNotationMarks (which notations mark accented letters).
void vortK(Context& ctx, const QString& word, QString& result);

// Puts the stress mark "-" after the vowel before the last vowel, when one vowel
// or one consonant stands between them: domo → do-mo, tio → ti-o; esperanto,
// lingvo and kaj are left as they are.
void markPenultimate(QString& word);
