#include "character/WavFileSink.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int headerSize = 44;
constexpr int defaultRate = 22050;
// Both size fields of a stream: players take it for "unknown length, read to the end".
constexpr quint32 unknownSize = 0xFFFFFFFFu;

void putLe32(char* at, quint32 v) { qToLittleEndian(v, at); }
void putLe16(char* at, quint16 v) { qToLittleEndian(v, at); }

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("liravo") : name;
}

} // namespace

WavFileSink::WavFileSink(const QString& path, qint64 byteLimit)
    : path_(path)
    , byteLimit_(std::clamp<qint64>(byteLimit, 0, largestData))
{
}

WavFileSink::~WavFileSink()
{
    // A stream that never got a sample still gets its header: an empty WAV file.
    std::lock_guard lock(mutex_);
    if (file_.isOpen() && stream_ && !headerSent_ && !failed_)
        writeStreamHeader();
}

bool WavFileSink::open()
{
    std::lock_guard lock(mutex_);
    // Unbuffered: a write that fails says why (a full disk), where a buffer's late flush
    // would only know that it failed.
    const bool opened = path_ == QLatin1StringView("-")
                            ? file_.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                         QFileDevice::DontCloseHandle)
                            : (file_.setFileName(path_),
                               file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
    if (!opened) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    // Standard output is a stream even when it goes to a file: the file may have been
    // opened for appending, or hold what came before us, so it is never rewound.
    stream_ = path_ == QLatin1StringView("-") || file_.isSequential();
    if (stream_)
        return true; // the header waits for the sample rate of the first utterance
    if (!writeFileHeader()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

QString WavFileSink::errorString() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

bool WavFileSink::failed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

bool WavFileSink::isStream() const
{
    std::lock_guard lock(mutex_);
    return stream_;
}

void WavFileSink::begin(int sampleRate)
{
    std::lock_guard lock(mutex_);
    if (sampleRate_ != 0 || sampleRate <= 0)
        return;
    sampleRate_ = sampleRate;
    if (!file_.isOpen() || failed_)
        return;
    if (stream_ ? !writeStreamHeader() : !writeFileHeader())
        fail(QStringLiteral("cannot write %1: %2").arg(fileName(), file_.errorString()));
}

void WavFileSink::write(const int16_t* samples, int count)
{
    std::lock_guard lock(mutex_);
    if (!file_.isOpen() || failed_ || count <= 0)
        return;
    if (stream_ && !headerSent_ && !writeStreamHeader()) {
        fail(QStringLiteral("cannot write %1: %2").arg(fileName(), file_.errorString()));
        return;
    }
    if (!stream_ && 2 * (samples_ + count) > byteLimit_) {
        // Refused whole, so that the file ends where it was last complete.
        fail(QStringLiteral("%1 is full: a WAV file holds at most %2; the rest of the speech is not written")
                 .arg(fileName(), limitText()));
        return;
    }
    // A stream is flushed at once: whoever reads it hears each piece as it comes.
    const bool written = writeSamples(samples, count) && (stream_ ? file_.flush() : writeFileHeader());
    if (!written) {
        // A full disk or a closed pipe loses the rest of the speech, not the program.
        fail(QStringLiteral("cannot write %1: %2").arg(fileName(), file_.errorString()));
    }
}

qint64 WavFileSink::sampleCount() const
{
    std::lock_guard lock(mutex_);
    return samples_;
}

bool WavFileSink::writeSamples(const int16_t* samples, int count)
{
    std::array<char, 4096> le{};
    if (!stream_ && !file_.seek(headerSize + 2 * samples_))
        return false;
    for (int done = 0; done < count;) {
        const int n = std::min<int>(count - done, int(le.size() / 2));
        for (int k = 0; k < n; ++k)
            putLe16(le.data() + 2 * k, quint16(samples[done + k]));
        if (!writeAll(le.data(), 2 * n))
            return false;
        samples_ += n;
        done += n;
    }
    return true;
}

// A write that stops short (the disk filled up in the middle) goes on with the rest, so
// that the next one fails and names the cause.
bool WavFileSink::writeAll(const char* data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const qint64 written = file_.write(data + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool WavFileSink::writeStreamHeader()
{
    const QByteArray h = header(unknownSize, unknownSize);
    headerSent_ = writeAll(h.constData(), h.size()) && file_.flush();
    return headerSent_;
}

// The header of a file on disk, with the sound written so far.
bool WavFileSink::writeFileHeader()
{
    const auto dataBytes = quint32(2 * samples_); // byteLimit_ keeps it in range
    const QByteArray h = header(36 + dataBytes, dataBytes);
    return file_.seek(0) && writeAll(h.constData(), h.size()) && file_.flush();
}

// RIFF header for 16-bit mono PCM.
QByteArray WavFileSink::header(quint32 riffSize, quint32 dataSize) const
{
    const int rate = sampleRate_ > 0 ? sampleRate_ : defaultRate;
    QByteArray h(headerSize, '\0');
    char* p = h.data();
    std::copy_n("RIFF", 4, p);
    putLe32(p + 4, riffSize);
    std::copy_n("WAVEfmt ", 8, p + 8);
    putLe32(p + 16, 16);
    putLe16(p + 20, 1);
    putLe16(p + 22, 1);
    putLe32(p + 24, quint32(rate));
    putLe32(p + 28, quint32(rate * 2));
    putLe16(p + 32, 2);
    putLe16(p + 34, 16);
    std::copy_n("data", 4, p + 36);
    putLe32(p + 40, dataSize);
    return h;
}

void WavFileSink::fail(const QString& why)
{
    failed_ = true;
    error_ = why;
    std::fprintf(stderr, "%s: %s\n", qPrintable(programName()), qPrintable(why));
}

QString WavFileSink::fileName() const
{
    return path_ == QLatin1StringView("-") ? QStringLiteral("standard output") : path_;
}

// The size limit in words: bytes, and the speech they hold at the file's sample rate.
QString WavFileSink::limitText() const
{
    const int rate = sampleRate_ > 0 ? sampleRate_ : defaultRate;
    const qint64 seconds = byteLimit_ / (2 * qint64(rate));
    return QStringLiteral("%1 bytes of sound (%2:%3:%4 of speech)")
        .arg(byteLimit_)
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
