// The WAV file as players and scripts meet it: a header that agrees with the sound
// at every moment, a stop before the size fields would overflow, and a stream with
// a header of unknown length where the target cannot be rewound.

#include "support/StandardErrorCapture.h"
#include "character/WavFileSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A rising ramp, so that the order of the samples shows in the file.
std::vector<int16_t> ramp(int count, int from = 0)
{
    std::vector<int16_t> samples(std::size_t(count), 0);
    for (int i = 0; i < count; ++i)
        samples[std::size_t(i)] = int16_t(from + i);
    return samples;
}

// The sizes in the header agree with the sound that follows it.
void expectWholeFile(const QByteArray& bytes, qint64 dataBytes)
{
    ASSERT_EQ(bytes.size(), 44 + dataBytes);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(le32(bytes, 4), quint32(36 + dataBytes));
    EXPECT_EQ(le32(bytes, 40), quint32(dataBytes));
}

} // namespace

TEST(WavFileSink, HeaderAgreesWithTheSoundAfterEveryWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    WavFileSink sink(path);
    ASSERT_TRUE(sink.open());
    EXPECT_FALSE(sink.isStream());
    expectWholeFile(fileBytes(path), 0);
    sink.begin(16000);
    const auto first = ramp(3000);
    sink.write(first.data(), int(first.size()));
    expectWholeFile(fileBytes(path), 6000);
    sink.begin(22050); // the rate stays the one of the first utterance
    const auto second = ramp(5, 3000);
    sink.write(second.data(), int(second.size()));
    const QByteArray bytes = fileBytes(path);
    expectWholeFile(bytes, 6010);
    EXPECT_EQ(le32(bytes, 24), 16000u);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * 3004), 3004);
    EXPECT_FALSE(sink.failed());
}

TEST(WavFileSink, StopsBeforeTheSizeLimitAndLeavesAValidFile)
{
    static_assert((WavFileSink::largestData + 36) <= 0xFFFFFFFFLL && WavFileSink::largestData % 2 == 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wav"));
    const StandardErrorCapture err;
    WavFileSink sink(path, 1000);
    ASSERT_TRUE(sink.open());
    sink.begin(22050);
    const auto samples = ramp(400);
    sink.write(samples.data(), 400); // 800 bytes
    EXPECT_FALSE(sink.failed());
    sink.write(samples.data(), 101); // would make 1002
    EXPECT_TRUE(sink.failed());
    sink.write(samples.data(), 1); // would fit, but the sound has ended
    expectWholeFile(fileBytes(path), 800);
    EXPECT_EQ(sink.sampleCount(), 400);
    EXPECT_TRUE(sink.errorString().contains(QStringLiteral("full"))) << sink.errorString().toStdString();
    const QString said = err.text();
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
}

TEST(WavFileSink, StreamsThroughAFifoWithAHeaderOfUnknownLength)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader is there first, so that the sink's open does not wait for one.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const StandardErrorCapture err;
    {
        WavFileSink sink(fifo, 100); // a stream has no size field to overflow
        ASSERT_TRUE(sink.open());
        EXPECT_TRUE(sink.isStream());
        sink.begin(16000);
        const auto samples = ramp(200);
        sink.write(samples.data(), 200);
        EXPECT_FALSE(sink.failed());
    }
    QByteArray bytes(1000, '\0');
    const ssize_t got = ::read(reader, bytes.data(), std::size_t(bytes.size()));
    ::close(reader);
    ASSERT_EQ(got, 44 + 400);
    bytes.truncate(qsizetype(got));
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(le32(bytes, 4), 0xFFFFFFFFu);
    EXPECT_EQ(le32(bytes, 24), 16000u);
    EXPECT_EQ(le32(bytes, 40), 0xFFFFFFFFu);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * 199), 199);
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString(); // no "Cannot set file position"
}

TEST(WavFileSink, StreamWithoutSoundStillGetsItsHeader)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        WavFileSink sink(fifo);
        ASSERT_TRUE(sink.open());
    }
    QByteArray bytes(100, '\0');
    EXPECT_EQ(::read(reader, bytes.data(), std::size_t(bytes.size())), 44);
    ::close(reader);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
}
