#pragma once

#include "character/AudioSink.h"

#include <QFile>
#include <QString>
#include <mutex>

// Writes every utterance, one after another, into one WAV file (16-bit mono PCM).
// The header is brought up to date after every write, so the file is a valid WAV
// file at any moment, also when the program is killed in the middle of a sentence.
// The sample rate is the one of the first utterance.
class WavFileSink : public AudioSink {
public:
    explicit WavFileSink(const QString& path);

    // Creates or empties the file; false (see errorString) when it cannot be written.
    bool open();
    QString errorString() const;

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override {}
    void stop() override {}

    // Samples written so far.
    qint64 sampleCount() const;

private:
    void writeHeader();

    QFile file_;
    mutable std::mutex mutex_;
    int sampleRate_ = 0;
    qint64 samples_ = 0;
    bool failed_ = false;
};
