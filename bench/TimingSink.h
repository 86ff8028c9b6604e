#pragma once

// The audio sink of the latency benchmarks: it notes when samples arrive and when a stop
// has done its work. NullSink in front of it drains in real time like a sound device.

#include "character/AudioSink.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include <QtGlobal>

using Clock = std::chrono::steady_clock;

// Passes everything on to the real sink and notes when samples arrive and when a stop
// has done its work. Optionally paces drain like a device, so that speech lasts.
class TimingSink : public AudioSink {
public:
    explicit TimingSink(AudioSink& inner) : inner_(inner) {}

    void begin(int rate) override { inner_.begin(rate); }
    void write(const int16_t* s, int n) override
    {
        {
            std::lock_guard lock(mutex_);
            if (!firstWrite_)
                firstWrite_ = Clock::now();
            lastWrite_ = Clock::now();
        }
        arrived_.notify_all();
        inner_.write(s, n);
    }
    void drain() override { inner_.drain(); }
    void stop() override
    {
        inner_.stop();
        std::lock_guard lock(mutex_);
        stopped_ = Clock::now();
    }

    void reset()
    {
        std::lock_guard lock(mutex_);
        firstWrite_.reset();
        stopped_ = {};
    }
    Clock::time_point waitFirstWrite()
    {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return firstWrite_.has_value(); });
        return *firstWrite_;
    }
    Clock::time_point stoppedAt()
    {
        std::lock_guard lock(mutex_);
        return stopped_;
    }
    Clock::time_point lastWrite()
    {
        std::lock_guard lock(mutex_);
        return lastWrite_;
    }

private:
    AudioSink& inner_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<Clock::time_point> firstWrite_;
    Clock::time_point lastWrite_{};
    Clock::time_point stopped_{};
};
