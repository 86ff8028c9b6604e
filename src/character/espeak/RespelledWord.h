#pragma once

#include <QString>

// Reads one word of the Italian respelling of Esperanto as the Esperanto sounds it stands
// for and writes them in the phoneme mnemonics of espeak-ng's Italian voice, stress and
// all: "jaa'ro" -> "j'aRo", "hfei'mo" -> "h'eImo", "s'tzzii'as" -> "sts'ias".
//
// The respelling was written for a voice that reads its conventions as Esperanto sounds;
// espeak-ng's Italian voice reads them as Italian letters (j as [dʒ], z as [ts], "tzz" as
// [tts], "hf" as [f]). Handed over as phonemes, the word keeps the voice's own vowels,
// rhythm and intonation and gets the consonants it was meant to have:
//
// - "tzz" = [ts], and a "tzzu" before a consonant is a lone c ([ts]); "zz" at the start of a
//   word = [ts]; "hz" = [z]; "zj" = [ʒ]; "cy", and c before i or e = [tʃ]; "gy", and g
//   before i or e = [dʒ]; "gh" before i or e = [g]; "sh" = [ʃ]; "hf" and "fh" = [h] (both
//   Esperanto h and ĥ); "ss" = [s]; j and y = [j]; w = [w]; the apostrophe only separates.
// - An i after a vowel and before none is the glide of Esperanto j ("kai"), a u after a or
//   e the glide of ŭ ("kau'zo").
// - The stressed vowel is the one the respelling marks (ItalianStressText). A word without
//   a mark is stressed on its last but one vowel, a word of one vowel on that vowel, except
//   Esperanto's little words (la, kaj, de, mi...) that lean on the next one.
class RespelledWord {
public:
    // The word as phonemes, or an empty text when the word holds a character that the
    // respelling never writes (a digit, a letter of another alphabet).
    static QString phonemes(const QString& word);

    static bool isLittleWord(const QString& word);
};
