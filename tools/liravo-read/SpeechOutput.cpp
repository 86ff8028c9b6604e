#include "SpeechOutput.h"

#include "character/WavFileSink.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/SoundDeviceSink.h"

SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;

bool SpeechOutput::open(const QString& wavPath, QString& why)
{
    if (wavPath.isEmpty()) {
        auto device = makeDeviceSink();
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

QString SpeechOutput::failure() const
{
    if (wav_ && wav_->failed())
        return wav_->errorString();
    if (device_ && device_->isSilent())
        return QStringLiteral("no sound device would play the speech; --wav FILE writes it to a file");
    return {};
}

bool SpeechOutput::failureReported() const
{
    return wav_ && wav_->failed();
}
