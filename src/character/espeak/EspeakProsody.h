#pragma once

#include "character/SpeechEngine.h"

// The espeak-ng parameters that give the speed and pitch asked for by the speech tags.
struct EspeakSettings {
    int rate = 175;  // espeakRATE, words per minute (espeak-ng's own range 80..450)
    int wordGap = 0; // espeakWORDGAP, extra pause between words in units of 10 ms
    int kanaWordGap = 0; // the same for the Japanese voice, whose words are longer
    int pitch = 50;  // espeakPITCH, 0..100 within the voice's pitch span
    int range = 50;  // espeakRANGE, 0..100, how far the intonation moves
};

// Maps the speed tag (words per minute) and the pitch tag (Hz) to espeak-ng parameters
// through two measured tables; values between rows are interpolated, values outside
// the tables take the nearest end row. 0 gives the voice's default.
class EspeakProsody {
public:
    static EspeakSettings settingsFor(const Prosody& prosody);
    static void rateFor(int wordsPerMinute, EspeakSettings& settings);
    static void pitchFor(int pitchHz, EspeakSettings& settings);
};
