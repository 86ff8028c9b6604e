#include "character/WavFileSink.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>

namespace {

constexpr int headerSize = 44;

void putLe32(char* at, quint32 v) { qToLittleEndian(v, at); }
void putLe16(char* at, quint16 v) { qToLittleEndian(v, at); }

} // namespace

WavFileSink::WavFileSink(const QString& path)
    : file_(path)
{
}

bool WavFileSink::open()
{
    std::lock_guard lock(mutex_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        return false;
    }
    writeHeader();
    return file_.error() == QFileDevice::NoError;
}

QString WavFileSink::errorString() const
{
    return file_.errorString();
}

void WavFileSink::begin(int sampleRate)
{
    std::lock_guard lock(mutex_);
    if (sampleRate_ == 0) {
        sampleRate_ = sampleRate;
        if (file_.isOpen())
            writeHeader();
    }
}

void WavFileSink::write(const int16_t* samples, int count)
{
    std::lock_guard lock(mutex_);
    if (!file_.isOpen() || failed_ || count <= 0)
        return;
    std::array<char, 4096> le{};
    for (int done = 0; done < count;) {
        const int n = std::min<int>(count - done, int(le.size() / 2));
        for (int k = 0; k < n; ++k)
            putLe16(le.data() + 2 * k, quint16(samples[done + k]));
        file_.seek(headerSize + 2 * samples_);
        if (file_.write(le.data(), 2 * n) != 2 * n) {
            // A full disk loses the rest of the speech, not the program.
            failed_ = true;
            std::fprintf(stderr, "liravo: cannot write %s: %s\n", qPrintable(file_.fileName()),
                         qPrintable(file_.errorString()));
            return;
        }
        samples_ += n;
        done += n;
    }
    writeHeader();
}

qint64 WavFileSink::sampleCount() const
{
    std::lock_guard lock(mutex_);
    return samples_;
}

// RIFF header for 16-bit mono PCM with the data written so far.
void WavFileSink::writeHeader()
{
    const int rate = sampleRate_ > 0 ? sampleRate_ : 22050;
    const quint32 dataBytes = quint32(2 * samples_);
    std::array<char, headerSize> h{};
    std::memcpy(h.data(), "RIFF", 4);
    putLe32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    putLe32(h.data() + 16, 16);
    putLe16(h.data() + 20, 1);
    putLe16(h.data() + 22, 1);
    putLe32(h.data() + 24, quint32(rate));
    putLe32(h.data() + 28, quint32(rate * 2));
    putLe16(h.data() + 32, 2);
    putLe16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    putLe32(h.data() + 40, dataBytes);
    file_.seek(0);
    file_.write(h.data(), headerSize);
    file_.flush();
}
