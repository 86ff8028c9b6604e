#pragma once

// Listens where the user would: records what the default sound device plays, at its
// monitor, and says which recorded sample was playing at a given moment.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;

    // An empty server address means the user's own server. The recorder takes the monitor's
    // sound in pieces of `pieceMs`: small pieces time each read closely, and also keep the
    // device working in small blocks, as a stream that plays does.
    explicit MonitorRecorder(int rate, const QByteArray& server = QByteArray(), int pieceMs = 5)
        : rate_(rate)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(rate), 1};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = uint32_t(rate / 1000 * pieceMs * 2);
        int error = 0;
        simple_ = pa_simple_new(server.isEmpty() ? nullptr : server.constData(), "liravo-tests", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec,
                                nullptr, &attr, &error);
        if (!simple_)
            return;
        thread_ = std::thread([this] { run(); });
        // An idle null sink may sleep for two seconds before its monitor gives the first sample:
        // the recording starts once the monitor runs.
        std::unique_lock lock(mutex_);
        grew_.wait_for(lock, std::chrono::seconds(5), [&] { return !recorded_.empty(); });
    }

    ~MonitorRecorder()
    {
        quit_ = true;
        if (thread_.joinable())
            thread_.join();
        if (simple_)
            pa_simple_free(simple_);
    }

    bool ok() const { return simple_ != nullptr; }
    int rate() const { return rate_; }

    // The sample that was playing at this moment. A read is never early, so the earliest
    // "moment of a read minus the samples before it" is the moment of sample 0.
    long long indexAt(Clock::time_point t) const
    {
        std::lock_guard lock(mutex_);
        return std::llround(std::chrono::duration<double>(t - zero_).count() * rate_);
    }

    // The samples from `from` up to `to`, once recorded (waits for them, at most five seconds).
    std::vector<int16_t> samples(long long from, long long to) const
    {
        std::unique_lock lock(mutex_);
        grew_.wait_for(lock, std::chrono::seconds(5), [&] { return (long long)(recorded_.size()) >= to; });
        from = std::clamp<long long>(from, 0, (long long)(recorded_.size()));
        to = std::clamp<long long>(to, from, (long long)(recorded_.size()));
        return {recorded_.begin() + from, recorded_.begin() + to};
    }

private:
    void run()
    {
        std::vector<int16_t> chunk(size_t(rate_ / 200)); // 5 ms
        while (!quit_) {
            int error = 0;
            if (pa_simple_read(simple_, chunk.data(), chunk.size() * 2, &error) < 0)
                return;
            const Clock::time_point now = Clock::now();
            std::lock_guard lock(mutex_);
            recorded_.insert(recorded_.end(), chunk.begin(), chunk.end());
            const Clock::time_point zero = now - std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(double(recorded_.size()) / rate_));
            if (recorded_.size() == chunk.size() || zero < zero_)
                zero_ = zero;
            grew_.notify_all();
        }
    }

    const int rate_;
    pa_simple* simple_ = nullptr;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable grew_;
    std::vector<int16_t> recorded_;
    Clock::time_point zero_{};
};

// The first sample from `from` on whose magnitude reaches `level`, or -1.
inline long long firstLoud(const std::vector<int16_t>& x, long long from = 0, int level = 1000)
{
    for (long long i = std::max(from, 0LL); i < (long long)(x.size()); ++i) {
        if (std::abs(x[size_t(i)]) >= level)
            return i;
    }
    return -1;
}

inline long long lastLoud(const std::vector<int16_t>& x, int level = 1000)
{
    for (long long i = (long long)(x.size()) - 1; i >= 0; --i) {
        if (std::abs(x[size_t(i)]) >= level)
            return i;
    }
    return -1;
}
