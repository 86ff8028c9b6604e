#pragma once

#include "character/AudioSink.h"

#include <QString>
#include <memory>

class SoundDeviceSink;
class SoundFileSink;
class WavFileSink;
struct ReadOptions;

// Where liravo-read sends the voice: a WAV file, a WAV stream on standard output,
// a sound file (Ogg Vorbis, Opus, MP3, FLAC or WAV through libsndfile), or the
// sound device; and whether that went wrong.
class SpeechOutput {
public:
    SpeechOutput();
    ~SpeechOutput();

    // Opens the WAV file ("-": standard output), or the sound device when the path
    // is empty; false with why when the file cannot be written.
    bool open(const QString& wavPath, QString& why);
    // Starts the sound file (see SoundFileSink) for a voice of this sample rate;
    // false with why when it cannot be written.
    bool openSoundFile(const QString& path, int voiceRate, const QString& title, QString& why);
    // The output the options ask for: --out, else --wav, else the sound device.
    bool open(const ReadOptions& options, int voiceRate, QString& why);

    AudioSink& sink() { return *sink_; }
    // True for a file of either kind: it keeps no time, so gestures and pauses
    // between readings add nothing to it.
    bool isFile() const { return wav_ || soundFile_; }

    // Completes the sound file under its own name once everything has been said (a
    // WAV file is complete at every moment); false with why when it could not be.
    bool finish(QString& why);

    // Why speech was lost so far, or empty: a file that could not take more, or a
    // sound device that would not play.
    QString failure() const;
    // True when a file has failed and nothing more can go into it.
    bool fileFailed() const;
    // True when the WAV sink has already reported its failure on standard error.
    bool failureReported() const;

private:
    std::unique_ptr<AudioSink> sink_;
    WavFileSink* wav_ = nullptr;
    SoundFileSink* soundFile_ = nullptr;
    SoundDeviceSink* device_ = nullptr;
};
