#pragma once

#include "character/espeak/VoiceRun.h"

#include <QString>

// Prepares an utterance for the Italian voice (language ID 1040), which reads both
// respelled Esperanto and Italian.
//
// An utterance is respelled Esperanto when one of its words carries a respelling stress
// mark or a convention that Italian spelling never uses ("tzz", a word-initial "zz", "hz",
// "zj", "hf", "fh", "gy" or "cy" before a vowel). Then every word of it is handed to the
// voice as phoneme input (RespelledWord), so that "jes , mi jam s'tzzii'as" is heard with
// [j] and [ts], and the text between the words stays text, so that the voice pauses and
// phrases at its punctuation. A word that holds a character the respelling never writes
// stays text, with its stressed vowel accented (ItalianStressText).
//
// Any other utterance is Italian and passes unchanged ("rosso", "pizza", "gli", "l'amico").
class ItalianVoiceText {
public:
    static VoiceRun prepare(const QString& text);
    static bool isRespelled(const QString& word);

private:
    static bool hasRespelledWord(const QString& text);
    static QString betweenWords(QStringView text);
};
