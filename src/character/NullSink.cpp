/*
 * Simulates playback time. write pushes heardBy_ forward by each block's duration, drain waits on
 * the condition variable until then, and stop and resume notify it. stop also bumps stops_, which
 * ends any drain already waiting.
 */
#include "character/NullSink.h"

#include <algorithm>

void NullSink::begin(int sampleRate)
{
    std::lock_guard lock(mutex_);
    sampleRate_ = sampleRate;
}

void NullSink::write(const int16_t*, int count)
{
    std::lock_guard lock(mutex_);
    if (count <= 0 || sampleRate_ <= 0)
        return;
    // For 22050 samples at 22050 Hz this is one second. Writes made during a pause are scheduled
    // from the pause moment, which resume then shifts.
    const auto sounding = std::chrono::microseconds(std::int64_t(count) * 1'000'000 / sampleRate_);
    heardBy_ = std::max(heardBy_, paused_ ? pausedAt_ : Clock::now()) + sounding;
}

void NullSink::drain()
{
    std::unique_lock lock(mutex_);
    const std::uint64_t stopsBefore = stops_;
    while (stops_ == stopsBefore && (paused_ || Clock::now() < heardBy_)) {
        if (paused_)
            stopped_.wait(lock);
        else
            stopped_.wait_until(lock, heardBy_);
    }
}

void NullSink::stop()
{
    {
        std::lock_guard lock(mutex_);
        heardBy_ = Clock::now();
        paused_ = false;
        ++stops_;
    }
    stopped_.notify_all();
}

void NullSink::pause()
{
    std::lock_guard lock(mutex_);
    if (!paused_) {
        paused_ = true;
        pausedAt_ = Clock::now();
    }
}

// What had not sounded at the pause sounds after it, later by the time paused.
void NullSink::resume()
{
    {
        std::lock_guard lock(mutex_);
        if (!paused_)
            return;
        paused_ = false;
        if (heardBy_ > pausedAt_)
            heardBy_ += Clock::now() - pausedAt_;
    }
    stopped_.notify_all();
}
