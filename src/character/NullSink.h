#pragma once

#include "character/AudioSink.h"

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>

// Speech that goes nowhere but takes as long as it would take to say, for machines without
// sound and for silent runs: the balloon stays up for the utterance and the queue moves on
// at the pace of a voice. drain waits until the samples written would have sounded; a stop
// ends the wait at once, and a pause holds the clock until resume.
class NullSink : public AudioSink {
public:
    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    using Clock = std::chrono::steady_clock;

    std::mutex mutex_;
    std::condition_variable stopped_;
    Clock::time_point heardBy_{}; // when the samples written so far would have sounded
    Clock::time_point pausedAt_{}; // while paused
    bool paused_ = false;
    std::uint64_t stops_ = 0;
    int sampleRate_ = 0;
};
