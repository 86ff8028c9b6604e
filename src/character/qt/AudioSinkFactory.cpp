/*
 * Turns the "audio" setting into a sink: "none" gives silence, a ".wav" path a WAV file sink (or
 * silence with a warning when it cannot be opened), and anything else the default device, with a
 * warning unless the setting is blank.
 */
#include "character/qt/AudioSinkFactory.h"

#include "character/NullSink.h"
#include "character/WavFileSink.h"
#include "character/qt/DeviceSink.h"
#include "character/qt/PulseSink.h"

#include <QMediaDevices>

std::unique_ptr<AudioSink> makeAudioSink(const QString& setting, QString* warning)
{
    // Trimmed first, so " None " means silence and a setting of only spaces counts as empty.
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
    return makeDeviceSink();
}

std::unique_ptr<SoundDeviceSink> makeDeviceSink()
{
    // A sound server answers at once when it runs; without one, Qt Multimedia may still find
    // a device of its own.
    auto server = std::make_unique<PulseSink>();
    // With no answer within 500 ms and no device known to Qt, the sound server's sink is still
    // returned.
    if (server->waitForServer(std::chrono::milliseconds(500)) || QMediaDevices::audioOutputs().isEmpty())
        return server;
    return std::make_unique<DeviceSink>();
}
