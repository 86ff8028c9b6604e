#include "character/qt/DeviceSink.h"

#include "character/qt/QtPcmStream.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <thread>

// The half of the sink that lives on the audio thread and owns the stream.
class DevicePump : public QObject {
public:
    DevicePump(DeviceSink& owner, DeviceSink::StreamMaker makeStream)
        : owner_(owner)
        , makeStream_(std::move(makeStream))
    {
        retry_->setSingleShot(true);
        connect(retry_, &QTimer::timeout, this, &DevicePump::pump);
    }

    // Opens the device for 16-bit mono at this rate; false when there is none.
    bool open(int sampleRate)
    {
        retry_->stop();
        stream_ = makeStream_();
        rate_ = sampleRate;
        if (stream_ && stream_->open(sampleRate))
            return true;
        why_ = stream_ ? stream_->why() : QStringLiteral("no stream");
        stream_.reset();
        return false;
    }

    QString why() const { return why_; }

    // Gives the device as much of the waiting samples as it has room for.
    void pump()
    {
        std::unique_lock lock(owner_.mutex_);
        if (!stream_ || owner_.paused_) {
            // Nothing will take the samples: the next write (or resume) must be able to
            // schedule a pump.
            owner_.pumpScheduled_ = false;
            owner_.changed_.notify_all();
            return;
        }
        const qsizetype room = qsizetype(stream_->bytesFree()) & ~qsizetype(1);
        const QByteArray chunk = owner_.pending_.left(room);
        owner_.pending_.remove(0, chunk.size());
        const qint64 took = chunk.isEmpty() ? 0 : std::max<qint64>(stream_->write(chunk.constData(), chunk.size()), 0);
        if (took < chunk.size())
            owner_.pending_.prepend(chunk.mid(took));
        const auto now = DeviceSink::Clock::now();
        owner_.heardBy_ = std::max(owner_.heardBy_, now)
            + std::chrono::microseconds(took * 500'000 / std::max(owner_.sampleRate_, 1));
        const bool more = !owner_.pending_.isEmpty();
        owner_.pumpScheduled_ = more;
        owner_.changed_.notify_all();
        lock.unlock();
        if (more)
            retry_->start(10);
    }

    // Drops what the device still holds and makes it ready for the next utterance. A
    // stream that does not start again is opened anew once; failing that the voice goes
    // silent rather than waiting for a pump that can never run.
    void flush()
    {
        retry_->stop();
        if (stream_ && !stream_->restart()) {
            const QString first = stream_->why();
            if (!open(rate_)) {
                std::lock_guard lock(owner_.mutex_);
                owner_.goSilent(QStringLiteral("the sound device failed (%1; opening it again: %2)").arg(first, why_));
            }
        }
        std::lock_guard lock(owner_.mutex_);
        owner_.pumpScheduled_ = false;
        if (stream_ && !owner_.pending_.isEmpty()) {
            owner_.pumpScheduled_ = true;
            QMetaObject::invokeMethod(this, &DevicePump::pump, Qt::QueuedConnection);
        }
        owner_.changed_.notify_all();
    }

private:
    DeviceSink& owner_;
    DeviceSink::StreamMaker makeStream_;
    std::unique_ptr<PcmStream> stream_;
    int rate_ = 0;
    QTimer* retry_ = new QTimer(this); // a child, so it moves to the audio thread too
    QString why_;
};

DeviceSink::DeviceSink(const QAudioDevice& device)
    : DeviceSink([device] { return std::make_unique<QtPcmStream>(device); })
{
}

DeviceSink::DeviceSink(StreamMaker makeStream, std::chrono::milliseconds stallMargin)
    : stallMargin_(stallMargin)
    , pump_(new DevicePump(*this, std::move(makeStream)))
{
    thread_.setObjectName(QStringLiteral("liravo-audio"));
    pump_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, pump_, &QObject::deleteLater);
    thread_.start();
}

DeviceSink::~DeviceSink()
{
    // The sound server holds a little more than we count; let the last word end
    // before the stream closes.
    Clock::time_point end;
    {
        std::lock_guard lock(mutex_);
        if (!silent_ && sampleRate_ != 0)
            end = heardBy_ + std::chrono::milliseconds(150);
    }
    std::this_thread::sleep_until(end);
    thread_.quit();
    thread_.wait();
}

void DeviceSink::begin(int sampleRate)
{
    silence_.begin(sampleRate);
    {
        std::lock_guard lock(mutex_);
        if (silent_ || sampleRate == sampleRate_)
            return;
    }
    bool opened = false;
    QMetaObject::invokeMethod(
        pump_, [this, sampleRate] { return pump_->open(sampleRate); }, Qt::BlockingQueuedConnection, &opened);
    std::lock_guard lock(mutex_);
    sampleRate_ = sampleRate;
    if (!opened)
        goSilent(QStringLiteral("no sound device (%1)").arg(pump_->why()));
}

void DeviceSink::write(const int16_t* samples, int count)
{
    std::unique_lock lock(mutex_);
    if (silent_) {
        lock.unlock();
        silence_.write(samples, count);
        return;
    }
    if (sampleRate_ == 0 || count <= 0)
        return;
    // Sound devices take little-endian samples, as this machine's are.
    pending_.append(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
    schedulePump();
}

// Called with the lock held.
void DeviceSink::schedulePump()
{
    if (!pumpScheduled_ && !paused_ && !pending_.isEmpty()) {
        pumpScheduled_ = true;
        QMetaObject::invokeMethod(pump_, &DevicePump::pump, Qt::QueuedConnection);
    }
}

void DeviceSink::drain()
{
    std::unique_lock lock(mutex_);
    if (!silent_) {
        const quint64 stopsBefore = stops_;
        const auto taken = [&] { return silent_ || pending_.isEmpty() || stops_ != stopsBefore; };
        for (;;) {
            // Paused time does not count.
            changed_.wait(lock, [&] { return !paused_ || stops_ != stopsBefore; });
            const Clock::time_point deadline = Clock::now() + unheard() + stallMargin_;
            if (changed_.wait_until(lock, deadline, [&] { return taken() || paused_; }) && !taken())
                continue;
            if (!taken()) {
                dropStalled(lock);
                return;
            }
            break;
        }
        while (!silent_ && stops_ == stopsBefore && (paused_ || Clock::now() < heardBy_)) {
            if (paused_)
                changed_.wait(lock);
            else
                changed_.wait_until(lock, heardBy_);
        }
        if (!silent_) {
            if (stops_ == stopsBefore)
                stallReported_ = false;
            return;
        }
    }
    lock.unlock();
    silence_.drain();
}

void DeviceSink::stop()
{
    silence_.stop();
    bool playing = false;
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        heardBy_ = Clock::now();
        paused_ = false;
        ++stops_;
        playing = !silent_ && sampleRate_ != 0;
    }
    changed_.notify_all();
    // Waits for the device to drop its buffer, so that stop returns in silence. The
    // audio thread never waits for another thread, so this cannot deadlock.
    if (playing)
        QMetaObject::invokeMethod(pump_, &DevicePump::flush, Qt::BlockingQueuedConnection);
}

void DeviceSink::pause()
{
    silence_.pause();
    std::lock_guard lock(mutex_);
    if (!paused_) {
        paused_ = true;
        pausedAt_ = Clock::now();
    }
    changed_.notify_all();
}

void DeviceSink::resume()
{
    silence_.resume();
    std::lock_guard lock(mutex_);
    if (!paused_)
        return;
    paused_ = false;
    if (heardBy_ > pausedAt_)
        heardBy_ += Clock::now() - pausedAt_;
    schedulePump();
    changed_.notify_all();
}

bool DeviceSink::isSilent() const
{
    std::lock_guard lock(mutex_);
    return silent_;
}

// Called with the lock held.
void DeviceSink::goSilent(const QString& why)
{
    if (!silent_)
        std::fprintf(stderr, "liravo: %s; speech is not heard\n", qPrintable(why));
    silent_ = true;
    pending_.clear();
    pumpScheduled_ = false;
    changed_.notify_all();
}

// The device has not taken the samples in the time they would have sounded: they are
// dropped, and the stream is reset so that the next utterance finds it ready if it can be.
void DeviceSink::dropStalled(std::unique_lock<std::mutex>& lock)
{
    if (!stallReported_) {
        const double seconds = std::chrono::duration<double>(unheard()).count();
        std::fprintf(stderr, "liravo: the sound device stopped taking sound; %.1f s of speech dropped\n", seconds);
        stallReported_ = true;
    }
    pending_.clear();
    heardBy_ = Clock::now();
    lock.unlock();
    QMetaObject::invokeMethod(pump_, &DevicePump::flush, Qt::QueuedConnection);
}

// Called with the lock held: how long the samples not yet heard would sound.
DeviceSink::Clock::duration DeviceSink::unheard() const
{
    const auto waiting = std::chrono::microseconds(pending_.size() * 500'000 / std::max(sampleRate_, 1));
    return waiting + std::max(heardBy_ - Clock::now(), Clock::duration::zero());
}
