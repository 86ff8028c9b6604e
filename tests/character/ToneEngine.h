#pragma once

// Test doubles for the speech character: an engine that beeps instead of speaking
// and sinks that record, with or without waiting out the sound in real time.

#include "base/Languages.h"
#include "character/AudioSink.h"
#include "character/SpeechEngine.h"

#include <QSet>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <vector>

// Failures show texts, not bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Says every word as a tenth of a second of 440 Hz, in blocks of 10 ms, and keeps a
// note of what it was asked and whether the sink aborted it.
class ToneEngine : public SpeechEngine {
public:
    static constexpr int rate = 16000;
    static constexpr int samplesPerWord = rate / 10;

    QSet<int> languages = voiceIds<QSet<int>>();

    struct Call {
        int languageId;
        QString text;
        Prosody prosody;
        bool aborted;
    };

    bool hasLanguage(int id) const override { return languages.contains(id); }
    int sampleRate() const override { return rate; }

    std::vector<Call> callsSoFar()
    {
        std::lock_guard lock(mutex);
        return calls;
    }

protected:
    bool synthesizeText(int id, const QString& text, const Prosody& prosody, const SampleSink& sink) override
    {
        if (!languages.contains(id))
            return false;
        const qsizetype words = text.split(u' ', Qt::SkipEmptyParts).size();
        const int total = int(words) * samplesPerWord;
        std::vector<int16_t> block(rate / 100);
        bool aborted = false;
        for (int done = 0; done < total && !aborted; done += int(block.size())) {
            for (size_t k = 0; k < block.size(); ++k)
                block[k] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(done + k) / rate));
            aborted = !sink(block.data(), int(block.size()));
        }
        std::lock_guard lock(mutex);
        calls.push_back({id, text, prosody, aborted});
        return true;
    }

    QString phonemesOfText(int, const QString& text) override { return text; }

private:
    std::mutex mutex;
    std::vector<Call> calls;
};

// Counts samples; with `realTime` its drain waits as long as the samples would sound,
// like a sound device, and a stop cuts the wait short.
class CountingSink : public AudioSink {
public:
    explicit CountingSink(bool realTime = false) : realTime_(realTime) {}

    std::atomic<qint64> written{0};
    std::atomic<qint64> heard{0};
    std::atomic<int> stops{0};

    void begin(int sampleRate) override { rate_ = sampleRate; }
    void write(const int16_t*, int count) override
    {
        std::lock_guard lock(mutex_);
        written += count;
        pending_ += count;
        wrote_.notify_all();
    }
    void drain() override
    {
        std::unique_lock lock(mutex_);
        const auto sounding = std::chrono::milliseconds(realTime_ ? pending_ * 1000 / rate_ : 0);
        stopped_.wait_for(lock, sounding, [this] { return pending_ == 0; });
        heard += pending_;
        pending_ = 0;
    }
    void stop() override
    {
        std::lock_guard lock(mutex_);
        ++stops;
        pending_ = 0;
        stopped_.notify_all();
    }
    // Blocks until at least `count` samples have arrived or a second has passed.
    bool waitForSamples(qint64 count)
    {
        std::unique_lock lock(mutex_);
        return wrote_.wait_for(lock, std::chrono::seconds(1), [&] { return written >= count; });
    }

private:
    bool realTime_;
    int rate_ = ToneEngine::rate;
    qint64 pending_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    std::condition_variable wrote_;
};
