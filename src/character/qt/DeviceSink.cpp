#include "character/qt/DeviceSink.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <cstdio>
#include <thread>

// The half of the sink that lives on the audio thread and owns the QAudioSink.
class DevicePump : public QObject {
public:
    DevicePump(DeviceSink& owner, const QAudioDevice& device)
        : owner_(owner)
        , device_(device)
    {
        retry_->setSingleShot(true);
        connect(retry_, &QTimer::timeout, this, &DevicePump::pump);
    }

    ~DevicePump() override { close(); }

    // Opens the device for 16-bit mono at this rate; false when there is none.
    bool open(int sampleRate)
    {
        close();
        const QAudioDevice device = device_.isNull() ? QMediaDevices::defaultAudioOutput() : device_;
        if (device.isNull()) {
            why_ = QStringLiteral("no audio output");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = new QAudioSink(device, format, this);
        // A small buffer keeps a stop prompt; 100 ms is well above what the
        // device needs between two pumps.
        sink_->setBufferSize(sampleRate * 2 / 10);
        io_ = sink_->start();
        // QAudioSink reports a missing device at once and sends no signal.
        if (sink_->error() != QAudio::NoError || !io_) {
            why_ = QStringLiteral("QAudioSink error %1").arg(int(sink_->error()));
            close();
            return false;
        }
        return true;
    }

    QString why() const { return why_; }

    // Gives the device as much of the waiting samples as it has room for.
    void pump()
    {
        if (!io_)
            return;
        std::unique_lock lock(owner_.mutex_);
        const qsizetype room = sink_->bytesFree() & ~qsizetype(1);
        const QByteArray chunk = owner_.pending_.left(room);
        owner_.pending_.remove(0, chunk.size());
        const qint64 took = chunk.isEmpty() ? 0 : io_->write(chunk);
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

    // Drops what the device still holds and makes it ready for the next utterance.
    void flush()
    {
        retry_->stop();
        if (!sink_)
            return;
        sink_->reset();
        io_ = sink_->start();
        std::lock_guard lock(owner_.mutex_);
        owner_.pumpScheduled_ = false;
        if (!owner_.pending_.isEmpty()) {
            owner_.pumpScheduled_ = true;
            QMetaObject::invokeMethod(this, &DevicePump::pump, Qt::QueuedConnection);
        }
    }

private:
    void close()
    {
        retry_->stop();
        if (sink_) {
            sink_->reset();
            delete sink_;
        }
        sink_ = nullptr;
        io_ = nullptr;
    }

    DeviceSink& owner_;
    QAudioDevice device_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer* retry_ = new QTimer(this); // a child, so it moves to the audio thread too
    QString why_;
};

DeviceSink::DeviceSink(const QAudioDevice& device)
    : pump_(new DevicePump(*this, device))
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
    if (!opened) {
        silent_ = true;
        std::fprintf(stderr, "liravo: no sound device (%s); speech is not heard\n", qPrintable(pump_->why()));
    }
}

void DeviceSink::write(const int16_t* samples, int count)
{
    std::lock_guard lock(mutex_);
    if (silent_ || sampleRate_ == 0 || count <= 0)
        return;
    // Sound devices take little-endian samples, as this machine's are.
    pending_.append(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
    if (!pumpScheduled_) {
        pumpScheduled_ = true;
        QMetaObject::invokeMethod(pump_, &DevicePump::pump, Qt::QueuedConnection);
    }
}

void DeviceSink::drain()
{
    std::unique_lock lock(mutex_);
    const quint64 stopsBefore = stops_;
    changed_.wait(lock, [&] { return silent_ || pending_.isEmpty() || stops_ != stopsBefore; });
    while (!silent_ && stops_ == stopsBefore && Clock::now() < heardBy_)
        changed_.wait_until(lock, heardBy_);
}

void DeviceSink::stop()
{
    bool playing = false;
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        heardBy_ = Clock::now();
        ++stops_;
        playing = !silent_ && sampleRate_ != 0;
    }
    changed_.notify_all();
    // Waits for the device to drop its buffer, so that stop returns in silence. The
    // audio thread never waits for another thread, so this cannot deadlock.
    if (playing)
        QMetaObject::invokeMethod(pump_, &DevicePump::flush, Qt::BlockingQueuedConnection);
}

bool DeviceSink::isSilent() const
{
    std::lock_guard lock(mutex_);
    return silent_;
}
