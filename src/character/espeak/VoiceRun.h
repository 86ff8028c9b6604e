#pragma once

#include <QString>

// A stretch of text prepared for espeak-ng: whether the Latin (English) voice says it
// rather than the utterance's own voice, and whether it holds phoneme input in [[ ]]
// (which espeak-ng reads only when told to; any "[[" of the text itself is then broken up).
struct VoiceRun {
    bool latin = false;
    QString text;
    bool phonemeInput = false;
    bool operator==(const VoiceRun&) const = default;
};
