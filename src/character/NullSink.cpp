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
    const auto sounding = std::chrono::microseconds(std::int64_t(count) * 1'000'000 / sampleRate_);
    heardBy_ = std::max(heardBy_, Clock::now()) + sounding;
}

void NullSink::drain()
{
    std::unique_lock lock(mutex_);
    const std::uint64_t stopsBefore = stops_;
    stopped_.wait_until(lock, heardBy_, [&] { return stops_ != stopsBefore; });
}

void NullSink::stop()
{
    {
        std::lock_guard lock(mutex_);
        heardBy_ = Clock::now();
        ++stops_;
    }
    stopped_.notify_all();
}
