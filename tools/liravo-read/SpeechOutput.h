#pragma once

#include "character/AudioSink.h"

#include <QString>
#include <memory>

class SoundDeviceSink;
class WavFileSink;

// Where liravo-read sends the voice: a WAV file, a WAV stream on standard output,
// or the sound device; and whether that went wrong.
class SpeechOutput {
public:
    SpeechOutput();
    ~SpeechOutput();

    // Opens the WAV file ("-": standard output), or the sound device when the path
    // is empty; false with why when the file cannot be written.
    bool open(const QString& wavPath, QString& why);

    AudioSink& sink() { return *sink_; }

    // Why speech was lost so far, or empty: a WAV file that could not take more
    // (the sink has said so on standard error), or a sound device that would not play.
    QString failure() const;
    // True when the WAV sink has already reported its failure on standard error.
    bool failureReported() const;

private:
    std::unique_ptr<AudioSink> sink_;
    WavFileSink* wav_ = nullptr;
    SoundDeviceSink* device_ = nullptr;
};
