#pragma once

#include <QString>

// One stream of 16-bit mono samples to a sound device, as the device sink drives it. Made,
// used and destroyed on the sink's audio thread only.
class PcmStream {
public:
    virtual ~PcmStream() = default;

    // Opens the device at this rate and starts the stream; false, with why(), when it cannot.
    virtual bool open(int sampleRate) = 0;

    // Drops what the device holds and starts the stream again; false, with why(), when it
    // does not start again.
    virtual bool restart() = 0;

    // How many bytes the device takes now; it takes more as it plays.
    virtual qint64 bytesFree() const = 0;

    // Hands bytes to the device; how many it took (-1 on a device error).
    virtual qint64 write(const char* data, qint64 size) = 0;

    virtual QString why() const = 0;
};
