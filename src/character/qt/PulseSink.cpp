#include "character/qt/PulseSink.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// The stream's buffer: the server keeps about this much ahead of the device and asks for
// more in pieces of at least the request. Small enough that the first sound and a stop are
// prompt, large enough that a busy machine does not run the device dry.
constexpr int targetMs = 40;
constexpr int requestMs = 10;
// How long an utterance waits for the server to answer before it goes unheard.
constexpr std::chrono::milliseconds answerTimeout{1000};
// How long after a failed connection the next one is tried.
constexpr std::chrono::milliseconds retryAfter{1000};

uint32_t bytesFor(int sampleRate, int ms)
{
    return uint32_t(sampleRate / 1000 * ms) * 2;
}

void done(pa_operation* op)
{
    if (op)
        pa_operation_unref(op);
}

// Holds the sound server thread's lock: its objects are touched only under it.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace

PulseSink::PulseSink(const QString& server, std::chrono::milliseconds stallMargin)
    : server_(server.toLocal8Bit())
    , stallMargin_(stallMargin)
    , loop_(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_set_name(loop_, "liravo-sound");
    pa_threaded_mainloop_start(loop_);
    LoopLock lock(loop_);
    connect();
}

PulseSink::~PulseSink()
{
    {
        LoopLock lock(loop_);
        closeStream();
        closeSpare();
        closeContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

bool PulseSink::waitForServer(std::chrono::milliseconds timeout)
{
    return waitForLink(&PulseSink::contextLink_, Clock::now() + timeout);
}

void PulseSink::begin(int sampleRate)
{
    silence_.begin(sampleRate);
    {
        LoopLock lock(loop_);
        if (streamReady() && streamRate_ == sampleRate)
            return;
    }
    // The stream is made the first time, again when the rate changes, and again after the
    // server or the device went away.
    const Clock::time_point deadline = Clock::now() + answerTimeout;
    {
        LoopLock lock(loop_);
        std::unique_lock state(stateMutex_);
        const Link link = contextLink_;
        state.unlock();
        if (link == Link::Gone && Clock::now() >= nextTry_) {
            nextTry_ = Clock::now() + retryAfter;
            connect();
        }
    }
    bool linked = false;
    if (waitForLink(&PulseSink::contextLink_, deadline)) {
        {
            LoopLock lock(loop_);
            if (!streamOpening(sampleRate))
                openStream(sampleRate);
        }
        linked = waitForLink(&PulseSink::streamLink_, deadline);
    }
    LoopLock lock(loop_);
    if (linked && streamReady()) {
        warned_ = false;
        std::lock_guard state(stateMutex_);
        silent_ = false;
        return;
    }
    const QString why = failure();
    const bool serverAnswered = context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
    closeStream();
    closeSpare();
    lose(serverAnswered ? QStringLiteral("the sound server would not play (%1)").arg(why)
                        : QStringLiteral("no sound server (%1)").arg(why));
}

void PulseSink::prepare(int sampleRate)
{
    LoopLock lock(loop_);
    preparedRate_ = sampleRate;
    if (!stream_ && context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
        openStream(sampleRate);
}

void PulseSink::write(const int16_t* samples, int count)
{
    if (count <= 0)
        return;
    {
        LoopLock lock(loop_);
        if (streamReady()) {
            queue_.insert(queue_.end(), samples, samples + count);
            feed();
            if (!isPaused())
                cork(false);
            sounding_ = true;
            return;
        }
    }
    silence_.write(samples, count);
}

void PulseSink::drain()
{
    std::uint64_t stopsBefore = 0;
    Clock::time_point deadline;
    {
        LoopLock lock(loop_);
        if (streamReady() && sounding_) {
            {
                std::lock_guard state(stateMutex_);
                drained_ = false;
                stopsBefore = stops_;
            }
            drainWanted_ = true;
            feed();
            deadline = Clock::now() + unheard() + stallMargin_;
        }
    }
    if (deadline != Clock::time_point{} && !drainOnServer(stopsBefore, deadline))
        return;
    // What went to no server (all of the utterance, or its rest once the server went away)
    // keeps time in silence.
    silence_.drain();
}

// Waits until the server has played everything; false when a stop came first.
bool PulseSink::drainOnServer(std::uint64_t stopsBefore, Clock::time_point deadline)
{
    bool ended = false;
    {
        std::unique_lock state(stateMutex_);
        const auto over = [&] { return drained_ || silent_ || stops_ != stopsBefore; };
        for (;;) {
            ended = changed_.wait_until(state, deadline, [&] { return over() || paused_; }) && over();
            if (ended || !paused_)
                break;
            // Paused time does not count: the server holds the sound meanwhile.
            const Clock::time_point pausedFrom = Clock::now();
            changed_.wait(state, [&] { return over() || !paused_; });
            deadline += Clock::now() - pausedFrom;
        }
    }
    LoopLock lock(loop_);
    std::unique_lock state(stateMutex_);
    if (stops_ != stopsBefore)
        return false;
    const bool drained = drained_;
    state.unlock();
    drainWanted_ = false;
    if (drained) {
        stallReported_ = false;
        cork(true); // idle until the next utterance
        sounding_ = false;
    } else if (!ended) {
        if (!stallReported_) {
            const double seconds = std::chrono::duration<double>(unheard()).count();
            std::fprintf(stderr, "liravo: the sound device stopped taking sound; %.1f s of speech dropped\n", seconds);
            stallReported_ = true;
        }
        dropHeld();
    }
    return true;
}

void PulseSink::stop()
{
    silence_.stop();
    {
        LoopLock lock(loop_);
        dropHeld();
        std::lock_guard state(stateMutex_);
        paused_ = false;
        ++stops_;
    }
    changed_.notify_all();
}

void PulseSink::pause()
{
    silence_.pause();
    {
        LoopLock lock(loop_);
        {
            std::lock_guard state(stateMutex_);
            if (paused_)
                return;
            paused_ = true;
        }
        pausedAt_ = Clock::now();
        cork(true);
    }
    changed_.notify_all();
}

void PulseSink::resume()
{
    silence_.resume();
    {
        LoopLock lock(loop_);
        {
            std::lock_guard state(stateMutex_);
            if (!paused_)
                return;
            paused_ = false;
        }
        if (heardBy_ > pausedAt_)
            heardBy_ += Clock::now() - pausedAt_;
        if (sounding_)
            cork(false);
    }
    changed_.notify_all();
}

bool PulseSink::isPaused() const
{
    std::lock_guard state(stateMutex_);
    return paused_;
}

bool PulseSink::isSilent() const
{
    std::lock_guard state(stateMutex_);
    return silent_;
}

// Under the loop's lock from here on.

bool PulseSink::connect()
{
    closeStream();
    closeSpare();
    closeContext();
    setLink(&PulseSink::contextLink_, Link::Connecting);
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "LIRAVO");
    if (!context_) {
        setLink(&PulseSink::contextLink_, Link::Gone);
        return false;
    }
    pa_context_set_state_callback(context_, &PulseSink::onContextState, this);
    // Never start a server of our own: without one the voice keeps time in silence.
    if (pa_context_connect(context_, server_.isEmpty() ? nullptr : server_.constData(), PA_CONTEXT_NOAUTOSPAWN,
                           nullptr) < 0) {
        setLink(&PulseSink::contextLink_, Link::Gone);
        return false;
    }
    return true;
}

// A stream at this rate with small buffers, corked, on its way to the server; null when the
// server refuses it at once.
pa_stream* PulseSink::newStream(int sampleRate)
{
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY)
        return nullptr;
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    pa_stream* stream = pa_stream_new(context_, "speech", &sampleFormat, nullptr);
    if (!stream)
        return nullptr;
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = bytesFor(sampleRate, targetMs);
    attr.prebuf = bytesFor(sampleRate, requestMs);
    attr.minreq = bytesFor(sampleRate, requestMs);
    attr.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        pa_stream_unref(stream);
        return nullptr;
    }
    return stream;
}

bool PulseSink::openStream(int sampleRate)
{
    closeStream();
    stream_ = newStream(sampleRate);
    if (!stream_)
        return false;
    useStream(sampleRate);
    openSpare(sampleRate);
    return true;
}

// The stream in stream_ becomes the one that plays.
void PulseSink::useStream(int sampleRate)
{
    streamRate_ = sampleRate;
    corked_ = true;
    sounding_ = false;
    pa_stream_set_state_callback(stream_, &PulseSink::onStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseSink::onWritable, this);
    switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY:
        setLink(&PulseSink::streamLink_, Link::Ready);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        setLink(&PulseSink::streamLink_, Link::Gone);
        break;
    default:
        setLink(&PulseSink::streamLink_, Link::Connecting);
        break;
    }
}

// A second stream at the same rate waits, corked and never written to, for the next stop in
// the middle of speech.
void PulseSink::openSpare(int sampleRate)
{
    closeSpare();
    spare_ = newStream(sampleRate);
    spareRate_ = spare_ ? sampleRate : 0;
}

// The spare takes the place of the stream that plays, which goes with everything the server
// holds of it; a new spare is made ready for the next time. False without a spare at the rate.
bool PulseSink::takeSpare()
{
    if (!spare_ || spareRate_ != streamRate_)
        return false;
    const pa_stream_state_t state = pa_stream_get_state(spare_);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        return false;
    const int rate = streamRate_;
    closeStream();
    stream_ = spare_;
    spare_ = nullptr;
    spareRate_ = 0;
    useStream(rate);
    openSpare(rate);
    return true;
}

bool PulseSink::waitForLink(Link PulseSink::*link, Clock::time_point deadline)
{
    std::unique_lock state(stateMutex_);
    changed_.wait_until(state, deadline, [&] { return this->*link != Link::Connecting; });
    return this->*link == Link::Ready;
}

void PulseSink::setLink(Link PulseSink::*link, Link value)
{
    {
        std::lock_guard state(stateMutex_);
        this->*link = value;
    }
    changed_.notify_all();
}

QString PulseSink::failure() const
{
    if (!context_)
        return QStringLiteral("no connection");
    return QString::fromLocal8Bit(pa_strerror(pa_context_errno(context_)));
}

void PulseSink::closeStream()
{
    if (drainOp_) {
        pa_operation_cancel(drainOp_);
        pa_operation_unref(drainOp_);
        drainOp_ = nullptr;
    }
    drainWanted_ = false;
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    streamRate_ = 0;
    queue_.clear();
    queueFrom_ = 0;
    setLink(&PulseSink::streamLink_, Link::Gone);
}

void PulseSink::closeSpare()
{
    if (spare_) {
        pa_stream_disconnect(spare_);
        pa_stream_unref(spare_);
        spare_ = nullptr;
    }
    spareRate_ = 0;
}

void PulseSink::closeContext()
{
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    setLink(&PulseSink::contextLink_, Link::Gone);
}

// A stream at this rate is open or on its way (one that prepare started).
bool PulseSink::streamOpening(int sampleRate) const
{
    if (!stream_ || streamRate_ != sampleRate)
        return false;
    std::lock_guard state(stateMutex_);
    return streamLink_ != Link::Gone;
}

bool PulseSink::streamReady() const
{
    return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

// Gives the server as much of the queue as it asks for (whole samples only), and asks it to
// tell when it has played everything once the queue is empty and drain waits.
void PulseSink::feed()
{
    if (!streamReady())
        return;
    const size_t waiting = queue_.size() - queueFrom_;
    const size_t room = pa_stream_writable_size(stream_);
    if (waiting > 0 && room != size_t(-1)) {
        const size_t samples = std::min(room / 2, waiting);
        if (samples > 0 && pa_stream_write(stream_, queue_.data() + queueFrom_, samples * 2, nullptr, 0,
                                           PA_SEEK_RELATIVE) == 0) {
            queueFrom_ += samples;
            heardBy_ = std::max(heardBy_, Clock::now())
                + std::chrono::microseconds(qint64(samples) * 1'000'000 / std::max(streamRate_, 1));
            if (queueFrom_ == queue_.size()) {
                queue_.clear();
                queueFrom_ = 0;
            }
        }
    }
    if (drainWanted_ && !drainOp_ && queue_.empty())
        drainOp_ = pa_stream_drain(stream_, &PulseSink::onDrained, this);
}

void PulseSink::cork(bool corked)
{
    if (corked == corked_ || !streamReady())
        return;
    done(pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr));
    corked_ = corked;
}

// Drops every sample not yet heard: ours, and those the server holds. A stream stopped in the
// middle of its sound is closed, and the spare, open and ready, plays the next utterance: flushed
// and corked, the server still kept a few milliseconds of what it had rendered of the stopped
// stream and played them, a click, when the next utterance uncorked it (at the ear, one Read in
// four began so after a Stop); and a stream opened only then made the next utterance wait for it
// (up to a quarter of a second with a key every 0.4 s, seconds on a busy machine).
void PulseSink::dropHeld()
{
    if (drainOp_) {
        pa_operation_cancel(drainOp_);
        pa_operation_unref(drainOp_);
        drainOp_ = nullptr;
    }
    drainWanted_ = false;
    queue_.clear();
    queueFrom_ = 0;
    heardBy_ = Clock::now();
    if (!streamReady())
        return;
    if (sounding_) {
        const int rate = streamRate_;
        if (!takeSpare())
            openStream(rate);
    } else {
        cork(true);
        done(pa_stream_flush(stream_, nullptr, nullptr));
    }
    sounding_ = false;
}

// Sound is lost until a server plays again: said once, and whatever waits is woken. What was
// not heard yet keeps its time in silence.
void PulseSink::lose(const QString& why)
{
    if (!warned_)
        std::fprintf(stderr, "liravo: %s; speech is not heard\n", qPrintable(why));
    warned_ = true;
    const auto unheardSamples = std::chrono::duration_cast<std::chrono::microseconds>(unheard()).count()
        * std::max(streamRate_, 0) / 1'000'000;
    if (unheardSamples > 0)
        silence_.write(nullptr, int(std::min<qint64>(unheardSamples, std::numeric_limits<int>::max())));
    queue_.clear();
    queueFrom_ = 0;
    heardBy_ = Clock::now();
    {
        std::lock_guard state(stateMutex_);
        silent_ = true;
    }
    changed_.notify_all();
}

// How long the samples not yet heard would sound.
PulseSink::Clock::duration PulseSink::unheard() const
{
    const auto waiting = std::chrono::microseconds(qint64(queue_.size() - queueFrom_) * 1'000'000
                                                   / std::max(streamRate_, 1));
    return waiting + std::max(heardBy_ - Clock::now(), Clock::duration::zero());
}

// The callbacks run on the sound server thread, which holds the loop's lock.

void PulseSink::onContextState(pa_context* context, void* self)
{
    auto* sink = static_cast<PulseSink*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        sink->setLink(&PulseSink::contextLink_, Link::Ready);
        if (sink->preparedRate_ > 0 && !sink->stream_)
            sink->openStream(sink->preparedRate_);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (sink->stream_)
            sink->lose(QStringLiteral("the sound server went away (%1)").arg(sink->failure()));
        sink->setLink(&PulseSink::contextLink_, Link::Gone);
        break;
    default:
        break;
    }
}

void PulseSink::onStreamState(pa_stream* stream, void* self)
{
    auto* sink = static_cast<PulseSink*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        sink->setLink(&PulseSink::streamLink_, Link::Ready);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: {
        bool wasReady = false;
        {
            std::lock_guard state(sink->stateMutex_);
            wasReady = sink->streamLink_ == Link::Ready;
        }
        const bool serverGone = pa_context_get_state(sink->context_) != PA_CONTEXT_READY;
        if (wasReady)
            sink->lose(QStringLiteral("the sound %1 went away (%2)")
                           .arg(serverGone ? QStringLiteral("server") : QStringLiteral("device"), sink->failure()));
        sink->setLink(&PulseSink::streamLink_, Link::Gone);
        break;
    }
    default:
        break;
    }
}

void PulseSink::onWritable(pa_stream*, size_t, void* self)
{
    static_cast<PulseSink*>(self)->feed();
}

void PulseSink::onDrained(pa_stream*, int, void* self)
{
    auto* sink = static_cast<PulseSink*>(self);
    if (sink->drainOp_) {
        pa_operation_unref(sink->drainOp_);
        sink->drainOp_ = nullptr;
    }
    {
        std::lock_guard state(sink->stateMutex_);
        sink->drained_ = true;
    }
    sink->changed_.notify_all();
}
