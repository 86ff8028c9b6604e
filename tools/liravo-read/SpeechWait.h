#pragma once

#include <QString>
#include <chrono>

class SpeechCharacter;
class SpeechOutput;
class WatchedEngine;

// How liravo-read waits for the character to finish what it was given.

// How long speech of so many characters may take before liravo-read gives up.
std::chrono::milliseconds speakingBound(qsizetype characters);

// What became of the speech: all heard, or why not. When the WAV sink has already
// said why on standard error, `why` is empty and `reported` is true.
struct SpeechEnd {
    bool heard = true;
    bool reported = false;
    QString why;
};

// Waits until the character is idle, a file output has failed or the bound has
// passed (the character is then stopped).
SpeechEnd waitUntilSpoken(SpeechCharacter& character, const SpeechOutput& output, const WatchedEngine& engine,
                          std::chrono::milliseconds bound);
