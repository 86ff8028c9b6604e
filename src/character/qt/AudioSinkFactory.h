#pragma once

#include "character/AudioSink.h"
#include "character/qt/SoundDeviceSink.h"

#include <QString>
#include <memory>

// The audio sink chosen by the optional setting "audio": empty for the default
// sound device, a path ending in ".wav" for a WAV file, "none" for silence.
// Anything else, or a WAV file that cannot be written, gives a sink anyway (the
// default device, or silence) and a warning in `warning`.
std::unique_ptr<AudioSink> makeAudioSink(const QString& setting, QString* warning = nullptr);

// The sink of the user's default sound device: through the sound server when one answers,
// through Qt Multimedia when it alone knows a device. When neither does, the sound server's
// sink keeps time in silence and is heard as soon as a server answers.
std::unique_ptr<SoundDeviceSink> makeDeviceSink();
