#pragma once

#include "character/AudioSink.h"

#include <cstdint>

// Passes the voice on to another sink and, with end(), closes the sound as a run of
// a save that another run's Ogg Vorbis packets are joined after (see OggVorbisJoin):
// silence is added until the sound ends in at least `closingSilence` silent samples
// and is a whole number of `wholeUnit` samples long. At the voice's 22,050 Hz these
// are a long Vorbis block twice over and half a short one, about 93 ms and 12 ms:
// speech mostly ends in a longer pause, and then only the second adds anything.
class JoinEnd : public AudioSink {
public:
    static constexpr int closingSilence = 2048;
    static constexpr int wholeUnit = 256;

    explicit JoinEnd(AudioSink& next);

    // Adds the silence; call once, after the last utterance has been said.
    void end();

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    AudioSink& next_;
    long long samples_ = 0;
    long long silentAtEnd_ = 0;
};
