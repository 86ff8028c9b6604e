/*
 * Chooses and owns the one sink the voice goes to: the sound device, a WAV file or stream, or a
 * libsndfile sound file. The unique_ptr owns the sink, and the one raw pointer that matches the
 * kind opened lets the failure checks ask that kind directly.
 */
#include "SpeechOutput.h"

#include "ReadOptions.h"

#include "character/SoundFileSink.h"
#include "character/WavFileSink.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/SoundDeviceSink.h"

SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;

bool SpeechOutput::open(const QString& wavPath, QString& why)
{
    if (wavPath.isEmpty()) {
        auto device = makeDeviceSink();
        // The typed pointer is taken before the move, since the local unique_ptr is empty
        // afterwards.
        device_ = device.get();
        sink_ = std::move(device);
        return true;
    }
    auto file = std::make_unique<WavFileSink>(wavPath);
    if (!file->open()) {
        why = QStringLiteral("cannot write %1: %2").arg(wavPath, file->errorString());
        return false;
    }
    wav_ = file.get();
    sink_ = std::move(file);
    return true;
}

bool SpeechOutput::openSoundFile(const QString& path, int voiceRate, const QString& title, QString& why)
{
    auto file = std::make_unique<SoundFileSink>(path, voiceRate, title);
    if (!file->open()) {
        why = file->errorString();
        return false;
    }
    soundFile_ = file.get();
    sink_ = std::move(file);
    return true;
}

bool SpeechOutput::open(const ReadOptions& options, int voiceRate, QString& why)
{
    // --out wins when both --out and --wav are given.
    if (!options.outPath.isEmpty())
        return openSoundFile(options.outPath, voiceRate, options.soundTitle(), why);
    return open(options.wavPath, why);
}

bool SpeechOutput::finish(QString& why)
{
    // With no sound file (a device or a WAV file) there is nothing to complete, so this succeeds.
    if (!soundFile_ || soundFile_->finish())
        return true;
    why = soundFile_->errorString();
    return false;
}

QString SpeechOutput::failure() const
{
    // The first failure found gives the message, in this order: WAV file, sound file, silent
    // device.
    if (wav_ && wav_->failed())
        return wav_->errorString();
    if (soundFile_ && soundFile_->failed())
        return soundFile_->errorString();
    if (device_ && device_->isSilent())
        return QStringLiteral("no sound device would play the speech; --out FILE writes it to a file");
    return {};
}

bool SpeechOutput::fileFailed() const
{
    return (wav_ && wav_->failed()) || (soundFile_ && soundFile_->failed());
}

bool SpeechOutput::failureReported() const
{
    // Only a WAV failure counts, so a sound file's failure still reaches the caller as text
    // through failure().
    return wav_ && wav_->failed();
}
