/*
 * Wraps a QAudioSink in push mode: open builds a sink for mono 16-bit samples at the given rate on
 * the chosen or default output and starts it, write pushes bytes into the QIODevice that start
 * returned, and restart resets and restarts the same sink. A null io_ marks a stream that cannot
 * take samples, so bytesFree gives 0 and write -1, with why_ holding the reason.
 */
#include "character/qt/QtPcmStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

QtPcmStream::QtPcmStream(const QAudioDevice& device)
    : device_(device)
{
}

QtPcmStream::~QtPcmStream()
{
    close();
}

bool QtPcmStream::open(int sampleRate)
{
    // Any earlier sink is deleted first, so a reopen at a new rate never keeps the old one.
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
    sink_ = new QAudioSink(device, format);
    // A small buffer keeps a stop prompt; 100 ms is well above what the device needs
    // between two pumps.
    sink_->setBufferSize(sampleRate * 2 / 10);
    io_ = sink_->start();
    if (!started()) {
        // started has already set why_; close deletes the failed sink.
        close();
        return false;
    }
    return true;
}

bool QtPcmStream::restart()
{
    if (!sink_) {
        why_ = QStringLiteral("the stream is not open");
        return false;
    }
    sink_->reset();
    io_ = sink_->start();
    return started();
}

// QAudioSink reports a missing or failed device at once and sends no signal.
bool QtPcmStream::started()
{
    if (io_ && sink_->error() == QAudio::NoError)
        return true;
    why_ = QStringLiteral("QAudioSink error %1").arg(int(sink_->error()));
    io_ = nullptr;
    return false;
}

qint64 QtPcmStream::bytesFree() const
{
    return io_ ? sink_->bytesFree() : 0;
}

qint64 QtPcmStream::write(const char* data, qint64 size)
{
    return io_ ? io_->write(data, size) : -1;
}

void QtPcmStream::close()
{
    if (sink_) {
        // The reset drops whatever the sink still buffers before it is deleted.
        sink_->reset();
        delete sink_;
    }
    sink_ = nullptr;
    io_ = nullptr;
}
