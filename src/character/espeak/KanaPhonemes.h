#pragma once

#include <QString>

#include <functional>

// The kana sequences that espeak-ng's Japanese voice does not say as the sounds they stand
// for, handed to it as phoneme input in its own mnemonics.
//
// The voice reads ヴ as う with a voicing mark and lets a kana before it that ends in u
// swallow the う as a long vowel, so that ルヴェ, クヴァ and the ウィ of クウィ leave a mark
// or a small kana that it names one by one in English ("Japanese letter"). It has no
// reading at all for a palatal kana with a small ェ (キェ, ヂェ...), reads シィ long and
// then names a ー after it, says ツィ as [tswi], ヴョ as [vɯo] and リャ, リュ, リョ with an
// extra [a], and it reads a kana and a vowel kana of the same vowel as one long syllable, so
// that a ー after them (ニイー, from -iig-) is left over and named. A small ッ doubles the
// consonant after it, except before p ([hp]) and before the z and dʑ of ザ- and ジャ-row
// kana ([sz], [ɕdʑ]); and イ with a voicing mark (the transcription's "ji") is said [i].
// The katakana transcription and the romaji tables write all of these. Each
// becomes its sounds ("[[ve]]"), with the long-vowel marks after it as the length and the
// stress that the voice gives a long vowel ("[['s\i:]]"). Everything else stays kana.
//
// The voice takes phoneme input for a word of its own, with a stress of its own: シ[[ppa]]イ
// would be heard as three words. So a word whose only misread kana are such geminates
// (シッパイ, 失敗) becomes phoneme input whole: the voice's own mnemonics for the word, which
// it gives when asked, with the consonant doubled where it says [hp], [sz] or [ɕdʑ]
// ("s\ihp'ai" becomes [[s\ip'pai]]).
class KanaPhonemes {
public:
    // The voice's own mnemonics for a word of kana; empty when it has none.
    using VoiceMnemonics = std::function<QString(const QString& kana)>;

    // The kana with those sequences replaced; `replaced` tells whether any was. Without
    // the voice's mnemonics each sequence is replaced on its own.
    static QString replace(const QString& kana, bool& replaced, const VoiceMnemonics& voiceMnemonics = {});

    // The voice's mnemonics with the consonant after a misread ッ doubled; empty when
    // there was none, or when the voice gave up on the word (named a character in English).
    static QString doubledConsonants(const QString& mnemonics);
};
