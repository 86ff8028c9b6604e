#pragma once

#include <cstdint>

// Where the character's voice goes: the sound device, a WAV file or nowhere.
// Samples are 16-bit mono.
//
// Threading: begin, write and drain are called on the character's own thread, one
// utterance after another. stop, pause and resume may come from any thread at any time;
// they must return quickly, and stop must wake a drain in progress.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // An utterance at this sample rate starts.
    virtual void begin(int sampleRate) = 0;

    // Opens the way to the device for utterances at this rate ahead of the first one, so
    // that the first begin finds it open; it does not wait. A sink with nothing to open
    // ignores it.
    virtual void prepare(int sampleRate) { (void)sampleRate; }

    // Takes samples in order; they are heard (or stored) soon after.
    virtual void write(const int16_t* samples, int count) = 0;

    // Blocks until everything written so far has been heard, or until stop.
    virtual void drain() = 0;

    // Silences at once: samples not yet heard are dropped. A pause ends with it.
    virtual void stop() = 0;

    // Holds the sound where it is: nothing more is heard and drain waits, however long,
    // until resume goes on from the next sample. A sink that keeps no time (a file) has
    // nothing to hold.
    virtual void pause() {}
    virtual void resume() {}
};
