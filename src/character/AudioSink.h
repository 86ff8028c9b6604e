#pragma once

#include <cstdint>

// Where the character's voice goes: the sound device, a WAV file or nowhere.
// Samples are 16-bit mono.
//
// Threading: begin, write and drain are called on the character's own thread, one
// utterance after another. stop may come from any thread at any time; it must return
// quickly and wake a drain in progress.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // An utterance at this sample rate starts.
    virtual void begin(int sampleRate) = 0;

    // Takes samples in order; they are heard (or stored) soon after.
    virtual void write(const int16_t* samples, int count) = 0;

    // Blocks until everything written so far has been heard, or until stop.
    virtual void drain() = 0;

    // Silences at once: samples not yet heard are dropped.
    virtual void stop() = 0;
};
