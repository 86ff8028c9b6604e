#pragma once

#include "esperanto/WordConversion.h"

#include <QString>

// Respells one lower-case Esperanto word in Italian orthography with the stressed
// syllable marked, so that the Italian engine says it as Esperanto
// ("saluton" -> "saluu'ton", "cxambro" -> "cyamb'ro"). Numbers, single letters and
// words without vowels are read as words. Never fails; unknown characters pass.
// noNotationMarks: the chunk holds none of "^", "x", "X" (see markAccentedLetters).
QString vortTAP(const QString& word, bool noNotationMarks);

// vortTAP as henkan takes it, for the Italian voice.
inline constexpr VortRoutine italianRespelling = {vortTAP, u"vortTAP  "};

// Marks the stressed (last but one) syllable of a word whose accented letters are
// already upper case: a doubled vowel and "'" for an open syllable ("saluu'ton"),
// "'" between consonants for a closed one ("ling'vo"). Also sets full stops inside
// the word apart so that the engine pauses there.
void markStress(QString& word);
