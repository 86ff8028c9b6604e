#pragma once

#include "character/AudioSink.h"

// A sink that plays on a sound device, and may find none.
class SoundDeviceSink : public AudioSink {
public:
    // True when the last utterance found no device to play on: speech is not heard (it
    // still keeps time, so the balloon stays up as long as the words would take).
    virtual bool isSilent() const = 0;
};
