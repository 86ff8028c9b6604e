#pragma once

#include "character/AudioSink.h"

#include <QFile>
#include <QString>
#include <mutex>

// Writes every utterance, one after another, into one WAV file (16-bit mono PCM).
// The sample rate is the one of the first utterance.
//
// A file on disk has its header brought up to date after every write, so it is a
// valid WAV file at any moment, also when the program is killed in the middle of a
// sentence. Its size fields are 32 bits wide: the sink stops before the sound would
// pass what they can say (a little under 4 GiB, about 27 hours of speech) and
// leaves the file as it was, whole and valid.
//
// The path "-" is standard output. Standard output, a pipe, a FIFO or a device
// cannot be rewound to fix the header, so the header goes out once, before the
// first sample, with both size fields set to 0xFFFFFFFF, which players read as
// "a stream of unknown length"; a stream has no size limit.
//
// A write that fails (full disk, closed pipe, size limit) ends the file's sound:
// one line on standard error says why, failed() turns true and later samples are
// dropped.
class WavFileSink : public AudioSink {
public:
    // Sound bytes a WAV file can hold: the RIFF size field counts 36 header bytes
    // besides the sound, and a sample is two bytes.
    static constexpr qint64 largestData = 0xFFFFFFFFLL - 36 - 1;

    // byteLimit: the most sound bytes the file takes (tests set it small).
    explicit WavFileSink(const QString& path, qint64 byteLimit = largestData);
    ~WavFileSink() override;

    // Creates or empties the file; false (see errorString) when it cannot be written.
    bool open();
    // Why open or the last write failed.
    QString errorString() const;
    bool failed() const;
    // True when the target cannot be rewound (standard output, a pipe, a device).
    bool isStream() const;

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override {}
    void stop() override {}

    // Samples written so far.
    qint64 sampleCount() const;

private:
    bool writeAll(const char* data, qint64 size);
    bool writeStreamHeader();
    bool writeFileHeader();
    bool writeSamples(const int16_t* samples, int count);
    QByteArray header(quint32 riffSize, quint32 dataSize) const;
    void fail(const QString& why);
    QString fileName() const;
    QString limitText() const;

    QFile file_;
    const QString path_;
    const qint64 byteLimit_;
    mutable std::mutex mutex_;
    QString error_;
    int sampleRate_ = 0;
    qint64 samples_ = 0;
    bool stream_ = false;
    bool headerSent_ = false; // streams only
    bool failed_ = false;
};
