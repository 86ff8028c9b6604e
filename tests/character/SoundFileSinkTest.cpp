// Sound files as players and other programs meet them: each format read back by
// libsndfile, mono, at the expected rate and length, with its title; the target
// replaced only once the file is whole; failures that say what went wrong and leave
// nothing behind.

#include "support/SmallDisk.h"
#include "support/SoundFileRead.h"
#include "support/Unwritable.h"
#include "character/SoundFileSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The rate of the samples given to every sink here; among the expected file rates, only Opus
// differs from it.
constexpr int voiceRate = 22050;

// A vowel-like tone that glides, so that a lossy coder has something to keep.
std::vector<int16_t> tone(int count)
{
    std::vector<int16_t> samples(std::size_t(count), 0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        // The frequency wanders between 100 and 180 Hz along a slow sine. Accumulating the phase
        // keeps the pitch changes free of jumps, and the peak of at most 12000 stays inside the
        // int16 range.
        phase += 2 * M_PI * (140.0 + 40.0 * std::sin(i / 3000.0)) / voiceRate;
        samples[std::size_t(i)] = int16_t(9000 * std::sin(phase) + 3000 * std::sin(3 * phase));
    }
    return samples;
}

// Writes the samples in pieces of the size espeak-ng hands over.
void writeInPieces(SoundFileSink& sink, const std::vector<int16_t>& samples)
{
    sink.begin(voiceRate);
    // Pieces of 1103 samples with a shorter last piece: for example, 5000 samples give four full
    // pieces and one of 588.
    for (std::size_t at = 0; at < samples.size(); at += 1103)
        sink.write(samples.data() + at, int(std::min<std::size_t>(1103, samples.size() - at)));
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so no leftover temporary file escapes the count.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(SoundFileSink, EveryFormatReadsBackMonoAtItsRateWithItsLengthAndTitle)
{
    const struct {
        const char* name;
        int rate;
    } cases[] = {{"a.ogg", 22050}, {"a.oga", 22050}, {"a.opus", 24000},
                 {"a.mp3", 22050}, {"a.FLAC", 22050}, {"a.wav", 22050}};
    // Two seconds plus 777 samples, so the length is neither a whole number of pieces nor of
    // seconds.
    const std::vector<int16_t> samples = tone(2 * voiceRate + 777);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // The title holds non-ASCII characters, so the test shows that they survive into the
        // file's metadata.
        SoundFileSink sink(path, voiceRate, QStringLiteral("Fabelo de Ezopo — ĉapitro 1"));
        ASSERT_TRUE(sink.open()) << sink.errorString().toStdString();
        // Between open and finish the target path does not exist yet.
        EXPECT_FALSE(QFile::exists(path)); // only the temporary file, until the end
        writeInPieces(sink, samples);
        ASSERT_TRUE(sink.finish()) << sink.errorString().toStdString();
        // After finish only the target remains in the folder, with no temporary file left.
        EXPECT_EQ(filesIn(dir.path()), QStringList{QString::fromLatin1(c.name)});

        const SoundFileContents back = readSoundFile(path);
        ASSERT_TRUE(back.opened) << back.error.toStdString();
        EXPECT_EQ(back.channels, 1);
        EXPECT_EQ(back.sampleRate, c.rate);
        EXPECT_EQ(back.title, QStringLiteral("Fabelo de Ezopo — ĉapitro 1"));
        const double expected = double(samples.size()) / voiceRate;
        // The length is compared in seconds with a tolerance of two samples at the file's own
        // rate, which keeps resampled Opus comparable.
        EXPECT_NEAR(back.seconds(), expected, 2.0 / c.rate) << back.samples.size();
        // Sound, not silence: the loudest sample is near the tone's.
        short loudest = 0;
        for (short s : back.samples)
            loudest = std::max<short>(loudest, short(std::abs(s)));
        // The tone peaks at no more than 12000, so a peak above 8000 shows that the coder kept the
        // sound instead of writing silence.
        EXPECT_GT(loudest, 8000);
    }
}

TEST(SoundFileSink, WavAndFlacKeepEverySample)
{
    const std::vector<int16_t> samples = tone(voiceRate);
    for (const char* name : {"a.wav", "a.flac"}) {
        QTemporaryDir dir;
        SoundFileSink sink(dir.filePath(QString::fromLatin1(name)), voiceRate);
        ASSERT_TRUE(sink.open());
        writeInPieces(sink, samples);
        ASSERT_TRUE(sink.finish());
        const SoundFileContents back = readSoundFile(dir.filePath(QString::fromLatin1(name)));
        // Lossless formats must return every sample exactly, and with no title given, the title
        // comes back empty.
        EXPECT_EQ(back.samples, std::vector<short>(samples.begin(), samples.end())) << name;
        EXPECT_TRUE(back.title.isEmpty()) << name;
    }
}

TEST(SoundFileSink, TheTargetIsReplacedOnlyWhenTheFileIsWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.ogg"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the earlier save");
    old.close();
    {
        // Given up half-way: the earlier file stays, the temporary one goes.
        SoundFileSink sink(path, voiceRate);
        ASSERT_TRUE(sink.open());
        // The temporary file exists from open onward and sits in the target's own folder.
        EXPECT_TRUE(QFile::exists(sink.temporaryPath()));
        EXPECT_EQ(QFileInfo(sink.temporaryPath()).absolutePath(), dir.path());
        writeInPieces(sink, tone(5000));
    }
    // The sink was destroyed without finish, so its temporary file is gone and the earlier save is
    // untouched.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("book.ogg")});
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier save"));

    SoundFileSink sink(path, voiceRate);
    ASSERT_TRUE(sink.open());
    writeInPieces(sink, tone(5000));
    // After discard the folder holds only the earlier file, and a later finish fails.
    sink.discard();
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("book.ogg")});
    EXPECT_FALSE(sink.finish());

    SoundFileSink again(path, voiceRate);
    ASSERT_TRUE(again.open());
    writeInPieces(again, tone(5000));
    ASSERT_TRUE(again.finish());
    // A complete write replaces the earlier contents, and the file reads back with the 5000
    // samples written.
    EXPECT_EQ(readSoundFile(path).samples.size(), 5000u);
}

TEST(SoundFileSink, AFolderThatCannotTakeTheFileSaysWhy)
{
    QTemporaryDir dir;
    {
        // The parent folder does not exist, so the problem is folderGone and the message names
        // that folder.
        SoundFileSink sink(dir.filePath(QStringLiteral("gone/a.ogg")), voiceRate);
        EXPECT_FALSE(sink.open());
        EXPECT_EQ(sink.problem(), SoundFileSink::Problem::folderGone);
        EXPECT_TRUE(sink.errorString().contains(dir.filePath(QStringLiteral("gone"))));
    }
    {
        SoundFileSink sink(dir.filePath(QStringLiteral("a.txt")), voiceRate);
        EXPECT_FALSE(sink.open());
        // A name without a sound extension is refused, and the message mentions .ogg.
        EXPECT_TRUE(sink.errorString().contains(QStringLiteral(".ogg")));
    }
    {
        // A folder already takes the target's name.
        QDir(dir.path()).mkdir(QStringLiteral("taken.wav"));
        SoundFileSink sink(dir.filePath(QStringLiteral("taken.wav")), voiceRate);
        EXPECT_FALSE(sink.open());
    }
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    // The lambda runs while the folder is read-only and returns 0 only for the expected
    // notWritable refusal; the folder must stay empty.
    const int result = runWithFolderReadOnly(locked, [&locked] {
        SoundFileSink sink(locked + QStringLiteral("/a.mp3"), voiceRate);
        return !sink.open() && sink.problem() == SoundFileSink::Problem::notWritable ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(filesIn(locked).isEmpty());
}

TEST(SoundFileSink, AFullDiskEndsTheFileAndLeavesNothing)
{
    // Each format on a disk that holds a fraction of a minute of its sound.
    for (const char* name : {"a.ogg", "a.opus", "a.mp3", "a.flac", "a.wav"}) {
        SCOPED_TRACE(name);
        // A disk of 64 KiB, where each exit code names the step that went wrong: 10 open failed,
        // 11 finish succeeded, 12 wrong problem, 13 files left behind.
        const int result = runOnSmallDisk(64 * 1024, [name](const QString& folder) {
            SoundFileSink sink(folder + u'/' + QString::fromLatin1(name), voiceRate);
            if (!sink.open())
                return 10;
            const std::vector<int16_t> second = tone(voiceRate);
            // Writes up to 120 seconds of tone, stopping as soon as the sink reports a failure.
            for (int i = 0; i < 120 && !sink.failed(); ++i)
                writeInPieces(sink, second);
            const bool finished = sink.finish();
            if (finished)
                return 11;
            if (sink.problem() != SoundFileSink::Problem::diskFull)
                return 12;
            return filesIn(folder).isEmpty() ? 0 : 13;
        });
        // When no small disk can be mounted, the test is skipped rather than failed.
        if (result == smallDiskUnavailable)
            GTEST_SKIP() << "no right to mount a small disk";
        EXPECT_EQ(result, 0);
    }
}

TEST(SoundFileSink, FormatsByExtension)
{
    EXPECT_EQ(SoundFileSink::formatName(QStringLiteral("/x/y.Ogg")), QStringLiteral("Ogg Vorbis"));
    EXPECT_EQ(SoundFileSink::formatName(QStringLiteral("y.opus")), QStringLiteral("Ogg Opus"));
    // Only the final extension counts.
    EXPECT_TRUE(SoundFileSink::formatName(QStringLiteral("y.ogg.txt")).isEmpty());
    // A bare "mp3" with no dot is not a sound file name.
    EXPECT_FALSE(SoundFileSink::isSoundFileName(QStringLiteral("mp3")));
    // Opus raises 22050 to 24000 but keeps 16000 as it is; FLAC keeps the rate it is given.
    EXPECT_EQ(SoundFileSink::fileRate(QStringLiteral("a.opus"), 22050), 24000);
    EXPECT_EQ(SoundFileSink::fileRate(QStringLiteral("a.opus"), 16000), 16000);
    EXPECT_EQ(SoundFileSink::fileRate(QStringLiteral("a.flac"), 22050), 22050);
    // Five filters, with Ogg Vorbis first and listing both of its extensions.
    EXPECT_EQ(SoundFileSink::dialogFilters().first(), QStringLiteral("Ogg Vorbis (*.ogg *.oga)"));
    EXPECT_EQ(SoundFileSink::dialogFilters().size(), 5);
}
