#pragma once

#include "character/NullSink.h"
#include "character/qt/SoundDeviceSink.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

// Plays the voice through the user's sound server, PulseAudio or PipeWire's PulseAudio
// service, on one stream that stays open for the program's life. What the ear gets is the
// point: the stream asks for small buffers, so the first sound comes within a few tens of
// milliseconds of the first samples; it is corked while the voice is idle. A stop in the middle
// of speech closes it, so the server drops what it holds and nothing of one utterance is heard
// after the next one starts, and a spare stream, opened beside it beforehand, plays the next
// utterance at once.
//
// Samples wait in a queue of ours and go to the server as it asks for them, from the sound
// server's own thread. The stream is made for the rate of the first utterance and made anew
// only when the rate changes.
//
// Without a server, or when the server or its device goes away, speech is not heard but keeps
// time like NullSink, with one line on standard error; each later utterance tries the server
// again (at most once a second), and speech is heard again as soon as one answers. drain never
// waits much longer than what is still unheard: a server that stops taking samples has what it
// did not take dropped after that time and a margin, with a warning.
class PulseSink : public SoundDeviceSink {
public:
    // How much longer than the unheard speech drain waits for the server. An idle null sink
    // (the device of a server without sound hardware) may sleep up to two seconds before it
    // plays a new stream.
    static constexpr std::chrono::milliseconds defaultStallMargin{3000};

    // An empty server address means the user's own server. The connection starts at once.
    explicit PulseSink(const QString& server = QString(), std::chrono::milliseconds stallMargin = defaultStallMargin);
    ~PulseSink() override;

    // Waits, at most this long, for the connection started by the constructor; true when a
    // server answered.
    bool waitForServer(std::chrono::milliseconds timeout);

    void begin(int sampleRate) override;
    void prepare(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override;
    void stop() override;
    // A pause corks the stream: the server holds what it has not played.
    void pause() override;
    void resume() override;
    bool isSilent() const override;

private:
    using Clock = std::chrono::steady_clock;
    enum class Link { Connecting, Ready, Gone };

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    static void onDrained(pa_stream* stream, int success, void* self);

    bool connect();
    pa_stream* newStream(int sampleRate);
    bool openStream(int sampleRate);
    void useStream(int sampleRate);
    void openSpare(int sampleRate);
    bool takeSpare();
    void closeSpare();
    bool waitForLink(Link PulseSink::*link, Clock::time_point deadline);
    QString failure() const;
    bool drainOnServer(std::uint64_t stopsBefore, Clock::time_point deadline);
    void closeStream();
    void closeContext();
    bool streamReady() const;
    bool streamOpening(int sampleRate) const;
    bool isPaused() const;
    void feed();
    void cork(bool corked);
    void dropHeld();
    void lose(const QString& why);
    void setLink(Link PulseSink::*link, Link value);
    Clock::duration unheard() const;

    const QByteArray server_;
    const std::chrono::milliseconds stallMargin_;
    pa_threaded_mainloop* loop_ = nullptr;
    NullSink silence_; // keeps time while no server plays

    // Under the loop's lock:
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_stream* spare_ = nullptr; // the next stream to play after a stop, corked and empty
    int spareRate_ = 0;
    pa_operation* drainOp_ = nullptr;
    int streamRate_ = 0;
    int preparedRate_ = 0;        // the stream to open as soon as the server answers
    std::vector<int16_t> queue_; // samples the server has not asked for yet
    size_t queueFrom_ = 0;
    bool corked_ = true;
    bool sounding_ = false;       // the stream holds samples of the utterance under way
    Clock::time_point heardBy_{}; // when the samples given to the server will have sounded
    Clock::time_point nextTry_{}; // no new connection before then
    Clock::time_point pausedAt_{};
    bool warned_ = false;         // the loss of sound has been said since it last played
    bool drainWanted_ = false;
    bool stallReported_ = false;

    // Under stateMutex_ (taken after the loop's lock, never before it):
    mutable std::mutex stateMutex_;
    std::condition_variable changed_;
    Link contextLink_ = Link::Gone;
    Link streamLink_ = Link::Gone;
    bool drained_ = false;
    bool silent_ = false;
    bool paused_ = false;
    std::uint64_t stops_ = 0;
};
