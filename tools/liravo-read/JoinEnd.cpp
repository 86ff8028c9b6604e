/*
 * Forwards every call to the next sink unchanged, while counting the samples written and the zeros
 * that end them, which end() uses to size its padding.
 */
#include "JoinEnd.h"

#include <algorithm>
#include <vector>

JoinEnd::JoinEnd(AudioSink& next)
    : next_(next)
{
}

void JoinEnd::end()
{
    // With samples_ 10000 and 500 trailing zeros: 1548 zeros bring the closing silence to 2048,
    // then 228 more round 11548 up to 11776, which is 46 × 256.
    long long added = std::max(0LL, closingSilence - silentAtEnd_);
    added += (wholeUnit - (samples_ + added) % wholeUnit) % wholeUnit;
    const std::vector<int16_t> silence(std::size_t(std::min<long long>(added, wholeUnit)), 0);
    while (added > 0) {
        const int n = int(std::min<long long>(added, wholeUnit));
        write(silence.data(), n);
        added -= n;
    }
}

void JoinEnd::begin(int sampleRate)
{
    next_.begin(sampleRate);
}

void JoinEnd::write(const int16_t* samples, int count)
{
    if (count <= 0)
        return;
    const int16_t* last = samples + count;
    const int16_t* sound = std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(samples),
                                        [](int16_t s) { return s != 0; })
                               .base();
    // An all-zero chunk extends the silent run; any sound resets it to the zeros after that
    // chunk's last non-zero sample.
    silentAtEnd_ = sound == samples ? silentAtEnd_ + count : last - sound;
    samples_ += count;
    next_.write(samples, count);
}

void JoinEnd::drain()
{
    next_.drain();
}

void JoinEnd::stop()
{
    next_.stop();
}

void JoinEnd::pause()
{
    next_.pause();
}

void JoinEnd::resume()
{
    next_.resume();
}
