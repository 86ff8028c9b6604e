#pragma once

#include "character/NullSink.h"
#include "character/qt/SoundDeviceSink.h"
#include "character/qt/PcmStream.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class DevicePump;

// Plays the voice on a sound device. The stream lives on a thread of its own, so that
// sound keeps flowing while the user-interface thread is busy preparing a reading; samples
// wait in a buffer until the device has room.
//
// stop returns once the device has dropped what it held.
//
// The voice goes silent, with one warning on standard error, when there is no sound device
// or the device cannot start again after a stop (it is opened anew once first). Silent
// speech still keeps time like NullSink, so the balloon stays up as long as the words would
// take. drain never waits much longer than what is still unheard: when the device stops
// taking samples, what it has not taken is dropped after that time and a margin, with a
// warning, and the next utterance tries the device again.
class DeviceSink : public SoundDeviceSink {
public:
    using StreamMaker = std::function<std::unique_ptr<PcmStream>()>;

    // How much longer than the unheard speech drain waits for a device. A stream that has
    // just been opened may take nothing for a while: 1.8 s on pulseaudio's null sink.
    static constexpr std::chrono::milliseconds defaultStallMargin{3000};

    // A null device means the system's default output.
    explicit DeviceSink(const QAudioDevice& device = QAudioDevice());
    // Streams made by this function, on the audio thread: another kind of device.
    explicit DeviceSink(StreamMaker makeStream, std::chrono::milliseconds stallMargin = defaultStallMargin);
    ~DeviceSink() override;

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override;
    void stop() override;
    // A pause stops feeding the device, which plays out the little it holds.
    void pause() override;
    void resume() override;

    // True once the device failed: speech is not heard.
    bool isSilent() const override;

private:
    friend class DevicePump;
    using Clock = std::chrono::steady_clock;

    void goSilent(const QString& why);
    void schedulePump();
    void dropStalled(std::unique_lock<std::mutex>& lock);
    Clock::duration unheard() const;

    const std::chrono::milliseconds stallMargin_;
    QThread thread_;
    DevicePump* pump_;
    NullSink silence_; // keeps time once the device has failed
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    QByteArray pending_;          // samples the device has not taken yet
    Clock::time_point heardBy_{}; // when the samples given to the device will have sounded
    Clock::time_point pausedAt_{};
    quint64 stops_ = 0;
    int sampleRate_ = 0;
    bool silent_ = false;
    bool paused_ = false;
    bool pumpScheduled_ = false;
    bool stallReported_ = false;
};
