#include "character/qt/AudioSinkFactory.h"

#include "character/NullSink.h"
#include "character/WavFileSink.h"
#include "character/qt/DeviceSink.h"

std::unique_ptr<AudioSink> makeAudioSink(const QString& setting, QString* warning)
{
    const QString value = setting.trimmed();
    if (value.compare(QLatin1StringView("none"), Qt::CaseInsensitive) == 0)
        return std::make_unique<NullSink>();
    if (value.endsWith(QLatin1StringView(".wav"), Qt::CaseInsensitive)) {
        auto wav = std::make_unique<WavFileSink>(value);
        if (wav->open())
            return wav;
        if (warning)
            *warning = QStringLiteral("Cannot write the WAV file %1: %2; speech is not heard").arg(value, wav->errorString());
        return std::make_unique<NullSink>();
    }
    if (!value.isEmpty() && warning)
        *warning = QStringLiteral("Unknown audio setting \"%1\"; the sound device is used").arg(value);
    return std::make_unique<DeviceSink>();
}
