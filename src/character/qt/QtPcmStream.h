#pragma once

#include "character/qt/PcmStream.h"

#include <QAudioDevice>

class QAudioSink;
class QIODevice;

// The stream on Qt Multimedia's QAudioSink, with a small buffer so that a stop is prompt.
class QtPcmStream : public PcmStream {
public:
    // A null device means the system's default output.
    explicit QtPcmStream(const QAudioDevice& device);
    ~QtPcmStream() override;

    bool open(int sampleRate) override;
    bool restart() override;
    qint64 bytesFree() const override;
    qint64 write(const char* data, qint64 size) override;
    QString why() const override { return why_; }

private:
    bool started();
    void close();

    QAudioDevice device_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QString why_;
};
