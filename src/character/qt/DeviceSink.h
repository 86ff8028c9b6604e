#pragma once

#include "character/AudioSink.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

class DevicePump;

// Plays the voice on a sound device through QAudioSink. The QAudioSink lives on a
// thread of its own, so that sound keeps flowing while the user-interface thread is
// busy preparing a reading; samples wait in a buffer until the device has room.
//
// stop returns once the device has dropped what it held.
//
// With no sound device QAudioSink fails as it is started; the voice then goes
// nowhere, one warning goes to standard error, and everything else works on.
class DeviceSink : public AudioSink {
public:
    // A null device means the system's default output.
    explicit DeviceSink(const QAudioDevice& device = QAudioDevice());
    ~DeviceSink() override;

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override;
    void stop() override;

    // True once the device failed to open: speech goes nowhere.
    bool isSilent() const;

private:
    friend class DevicePump;
    using Clock = std::chrono::steady_clock;

    QThread thread_;
    DevicePump* pump_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    QByteArray pending_;          // samples the device has not taken yet
    Clock::time_point heardBy_{}; // when the samples given to the device will have sounded
    quint64 stops_ = 0;
    int sampleRate_ = 0;
    bool silent_ = false;
    bool pumpScheduled_ = false;
};
