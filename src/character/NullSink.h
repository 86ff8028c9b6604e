#pragma once

#include "character/AudioSink.h"

// Speech that goes nowhere, for machines without sound and for silent runs.
class NullSink : public AudioSink {
public:
    void begin(int) override {}
    void write(const int16_t*, int) override {}
    void drain() override {}
    void stop() override {}
};
