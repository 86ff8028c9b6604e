#pragma once

#include "character/AudioSink.h"

// Drops every sample at once and never waits: for tests and benchmarks that need speech
// as fast as the engine makes it. The program itself uses NullSink, which keeps time.
class UnpacedNullSink : public AudioSink {
public:
    void begin(int) override {}
    void write(const int16_t*, int) override {}
    void drain() override {}
    void stop() override {}
};
