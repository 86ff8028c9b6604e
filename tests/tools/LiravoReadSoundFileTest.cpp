// liravo-read saving a reading as a sound file: every format read back by libsndfile
// against the WAV rendering of the same text, every chunk said whole, and the
// failures that must leave no file behind.

#include "support/LiravoReadRun.h"
#include "support/SoundFileRead.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString writeText(const QTemporaryDir& dir, const QString& name, const QByteArray& utf8)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(utf8);
    return path;
}

// Two chunks of at least 500 characters in Esperanto, then a short third.
QByteArray threeChunks()
{
    return QByteArray("La vulpo kaj la korvo renkontigxis en la arbaro.\n").repeated(11)
           + QByteArray("Cxu vi vidis la ruan floron apud la rivero?\n").repeated(12)
           + QByteArray("Fino de la fabelo.\n");
}

std::vector<short> wavSamples(const QString& path)
{
    return readSoundFile(path).samples;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// "libro.txt": forty chapters of a sentence, several runs long, saved with --jobs.
struct Book {
    const QTemporaryDir& dir;
    QString file;

    Book(const QTemporaryDir& folder, const QByteArray& sentence)
        : dir(folder)
    {
        QByteArray text;
        for (int chapter = 1; chapter <= 40; ++chapter)
            text += "Cxapitro " + QByteArray::number(chapter) + ".\n" + sentence.repeated(6);
        file = writeText(dir, QStringLiteral("libro.txt"), text);
    }

    SoundFileContents save(const char* name, const char* jobs) const
    {
        const QString out = dir.filePath(QString::fromLatin1(name));
        const ReadRun r = liravoRead({"--lang", "eo", "--jobs", jobs, "--out", out, file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return readSoundFile(out);
    }
};

// The shift of `coded` against `original` within a few samples either way at which the
// two agree best over [from, to): 0 when the coded sound is where it belongs.
int bestShift(const std::vector<short>& original, const std::vector<short>& coded, std::size_t from, std::size_t to)
{
    constexpr int reach = 4;
    int best = 0;
    double bestSum = -1e300;
    for (int shift = -reach; shift <= reach; ++shift) {
        double sum = 0;
        for (std::size_t i = from + reach; i < to - reach; ++i)
            sum += double(original[i]) * coded[std::size_t(std::ptrdiff_t(i) + shift)];
        if (sum > bestSum) {
            bestSum = sum;
            best = shift;
        }
    }
    return best;
}

// How far `coded` is from `original` over [from, to), in decibels of signal to noise.
double signalToNoise(const std::vector<short>& original, const std::vector<short>& coded, std::size_t from, std::size_t to)
{
    double signal = 0;
    double noise = 0;
    for (std::size_t i = from; i < to; ++i) {
        signal += double(original[i]) * original[i];
        noise += (double(original[i]) - coded[i]) * (double(original[i]) - coded[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

// What the running program prints, or empty when it is not installed.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST(LiravoReadSoundFile, EveryFormatHoldsTheWholeReadingWithTheTextsName)
{
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("fabelo.txt"), threeChunks());
    const QStringList reading = {"--lang", "eo", "--chars-per-read", "500", text};
    const QString reference = dir.filePath(QStringLiteral("reference.wav"));
    ASSERT_EQ(liravoRead(QStringList{"--wav", reference} + reading).exitCode, 0);
    const SoundFileContents wav = readSoundFile(reference);
    ASSERT_GT(wav.seconds(), 20.0);

    const struct {
        const char* name;
        int rate;
    } cases[] = {{"f.ogg", 22050}, {"f.opus", 24000}, {"f.mp3", 22050}, {"f.flac", 22050}, {"f.wav", 22050}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QString::fromLatin1(c.name));
        const ReadRun r = liravoRead(QStringList{"--out", out} + reading);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const SoundFileContents back = readSoundFile(out);
        ASSERT_TRUE(back.opened) << back.error.toStdString();
        EXPECT_EQ(back.channels, 1);
        EXPECT_EQ(back.sampleRate, c.rate);
        EXPECT_EQ(back.title, QStringLiteral("fabelo"));
        EXPECT_NEAR(back.seconds(), wav.seconds(), 2.0 / c.rate);
    }
    // Lossless formats hold the very samples of the WAV rendering.
    EXPECT_EQ(wavSamples(dir.filePath(QStringLiteral("f.wav"))), wav.samples);
    EXPECT_EQ(wavSamples(dir.filePath(QStringLiteral("f.flac"))), wav.samples);
    EXPECT_EQ(filesIn(dir.path()).filter(QStringLiteral(".part")), QStringList());
}

TEST(LiravoReadSoundFile, TheFileHoldsEveryUtteranceOfEveryChunk)
{
    // What reaches the character, said as a command stream, is what the file holds: no
    // chunk is cut short by the stop that opens the next one, for --out and --wav alike.
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("fabelo.txt"), threeChunks());
    const QStringList reading = {"--lang", "eo", "--chars-per-read", "500", "--start-message", text};
    const ReadRun printed = liravoRead(QStringList{"--print"} + reading);
    ASSERT_EQ(printed.exitCode, 0);
    ASSERT_EQ(printed.out.count(QStringLiteral("*Stop ")), 3); // three chunks
    const QString stream = dir.filePath(QStringLiteral("stream.wav"));
    const ReadRun said = liravoRead({"--commands", "-", "--wav", stream}, printed.outBytes);
    ASSERT_EQ(said.exitCode, 0) << said.err.toStdString();
    const std::vector<short> expected = wavSamples(stream);
    ASSERT_GT(expected.size(), std::size_t(22050 * 60));

    const QString out = dir.filePath(QStringLiteral("out.wav"));
    ASSERT_EQ(liravoRead(QStringList{"--out", out} + reading).exitCode, 0);
    EXPECT_EQ(wavSamples(out), expected);
    const QString wav = dir.filePath(QStringLiteral("plain.wav"));
    ASSERT_EQ(liravoRead(QStringList{"--wav", wav} + reading).exitCode, 0);
    EXPECT_EQ(wavSamples(wav), expected);
}

TEST(LiravoReadSoundFile, AnyNumberOfJobsGivesTheSamplesOfOne)
{
    // A text of several runs: every run is said by a process of its own, and joined.
    QTemporaryDir dir;
    const Book book(dir, "La knabo iris al la lernejo kun sia hundo, kiu sxatis kuri.\n");
    const auto save = [&](const char* name, const char* jobs) { return book.save(name, jobs); };
    const SoundFileContents one = save("one.wav", "1");
    ASSERT_GT(one.seconds(), 600.0);
    EXPECT_EQ(save("two.wav", "2").samples, one.samples);
    EXPECT_EQ(save("three.wav", "3").samples, one.samples);
    EXPECT_EQ(filesIn(dir.path()).filter(QStringLiteral(".part")), QStringList());
}

TEST(LiravoReadSoundFile, OggVorbisRunsCodedApartMakeOneStreamOfTheWholeSound)
{
    // Each job codes its runs itself; the packets are joined into one stream, in which
    // every run's sound lies where the WAV rendering has it, sample for sample.
    QTemporaryDir dir;
    const Book book(dir, "La knabino legis libron sub la arbo, kaj la suno brilis.\n");
    const auto save = [&](const char* name, const char* jobs) { return book.save(name, jobs); };
    const std::vector<short> wav = save("two.wav", "2").samples;
    const SoundFileContents ogg = save("two.ogg", "2");
    ASSERT_TRUE(ogg.opened) << ogg.error.toStdString();
    EXPECT_EQ(ogg.title, QStringLiteral("libro"));
    ASSERT_EQ(ogg.samples.size(), wav.size()); // the joins add and lose nothing
    EXPECT_EQ(save("one.ogg", "1").samples, ogg.samples);
    // Every tenth of the sound is in its place and as close to the WAV rendering as a
    // Vorbis coding of speech is (about 20 dB): a join that moved the runs after it,
    // or left a click, would show.
    const std::size_t tenth = wav.size() / 10;
    for (std::size_t from = 0; from + tenth <= wav.size(); from += tenth) {
        SCOPED_TRACE(from);
        EXPECT_EQ(bestShift(wav, ogg.samples, from, from + tenth), 0);
        EXPECT_GT(signalToNoise(wav, ogg.samples, from, from + tenth), 15.0);
    }
    // Another decoder, and the checker of Ogg streams, find one whole stream.
    const QString ogginfo = QStandardPaths::findExecutable(QStringLiteral("ogginfo"));
    const QString oggdec = QStandardPaths::findExecutable(QStringLiteral("oggdec"));
    if (ogginfo.isEmpty() || oggdec.isEmpty())
        GTEST_SKIP() << "ogginfo and oggdec (vorbis-tools) are not installed";
    const QString info = output(ogginfo, {dir.filePath(QStringLiteral("two.ogg"))});
    EXPECT_EQ(info.count(QStringLiteral("New logical stream")), 1) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("WARNING")) || info.contains(QStringLiteral("ERROR"))) << info.toStdString();
    const QString decoded = dir.filePath(QStringLiteral("decoded.wav"));
    output(oggdec, {"--quiet", "--output", decoded, dir.filePath(QStringLiteral("two.ogg"))});
    EXPECT_EQ(readSoundFile(decoded).samples.size(), wav.size());
}

TEST(LiravoReadSoundFile, ProgressCountsCharactersUpToTheWholeText)
{
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("fabelo.txt"), threeChunks().repeated(12));
    const ReadRun r = liravoRead({"--lang", "eo", "--progress", "--out", dir.filePath(QStringLiteral("f.flac")), text});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const int total = lines.first().section(u' ', 2).toInt();
    EXPECT_EQ(lines.first(), QStringLiteral("progress 0 %1").arg(total));
    EXPECT_EQ(lines.last(), QStringLiteral("progress %1 %1").arg(total));
    int before = -1;
    for (const QString& line : lines) {
        const int done = line.section(u' ', 1, 1).toInt();
        EXPECT_GE(done, before) << line.toStdString();
        before = done;
    }
}

TEST(LiravoReadSoundFile, AnInterruptedSaveLeavesNoFileAndNoSpool)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("spool"));
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks().repeated(60));
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("spool")));
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"),
            {"--lang", "eo", "--jobs", "2", "--progress", "--out", dir.filePath(QStringLiteral("f.ogg")), text});
    // Interrupted once the first run is being joined.
    while (p.waitForReadyRead(20000)) {
        const QString line = QString::fromUtf8(p.readLine());
        if (line.startsWith(QStringLiteral("progress ")) && line.section(u' ', 1, 1).toInt() > 0)
            break;
    }
    ASSERT_EQ(p.state(), QProcess::Running);
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("interrupted")));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("longa.txt")});
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("spool"))).isEmpty());
}

TEST(LiravoReadSoundFile, ACommandStreamMustHoldCommands)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("f.wav"));
    const ReadRun bad = liravoRead({"--commands", "-", "--out", out},
                                   "{\"tag\": \"*ID \", \"text\": \" 1040\"}\nsaluton\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("line 2"))) << bad.err.toStdString();
    const ReadRun noLanguage = liravoRead({"--commands", "-", "--out", out}, "{\"tag\": \"*Speak \", \"text\": \"ciao\"}\n");
    EXPECT_EQ(noLanguage.exitCode, 1);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

TEST(LiravoReadSoundFile, SayWritesASoundFileTitledByItsName)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("saluto.flac"));
    const ReadRun r = liravoRead({"--say", "saluu'ton", "--id", "1040", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const SoundFileContents back = readSoundFile(out);
    EXPECT_GT(back.seconds(), 0.3);
    EXPECT_EQ(back.title, QStringLiteral("saluto"));
    const ReadRun titled = liravoRead({"--say", "saluu'ton", "--id", "1040", "--out", out, "--title", "Saluto al vi"});
    ASSERT_EQ(titled.exitCode, 0);
    EXPECT_EQ(readSoundFile(out).title, QStringLiteral("Saluto al vi"));
}

TEST(LiravoReadSoundFile, AFileThatCannotBeWrittenEndsWithOneAndLeavesNothing)
{
    QTemporaryDir dir;
    const ReadRun gone = liravoRead({"--lang", "eo", "--out", dir.filePath(QStringLiteral("gone/f.ogg"))}, "Saluton.");
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.contains(QStringLiteral("No such file or directory"))) << gone.err.toStdString();
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

namespace {

struct SmallDiskRun {
    bool skipped = false; // no right to mount a disk here
    int exitCode = -1;
    QString err;
    QByteArray out; // what `then` printed
};

// liravo-read --lang eo with `output` (which names the disk as $1) reading `text`, on a
// tmpfs disk of `size` in a mount namespace of its own, after `before`; then `then` runs
// on the disk.
SmallDiskRun readOntoSmallDisk(const QTemporaryDir& dir, const char* size, const char* output, const char* then,
                               const QString& text, const char* before = ":")
{
    QDir(dir.path()).mkdir(QStringLiteral("disk"));
    const QString script = QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$1\" || exit 77; %4; "
                                          "\"$2\" --lang eo %2 \"$3\"; code=$?; %3; exit $code")
                               .arg(QLatin1String(size), QLatin1String(output), QLatin1String(then), QLatin1String(before));
    QProcess p;
    p.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                        QStringLiteral("sh"), dir.filePath(QStringLiteral("disk")),
                                        QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"), text});
    SmallDiskRun run;
    EXPECT_TRUE(p.waitForFinished(120000));
    run.err = QString::fromUtf8(p.readAllStandardError());
    run.exitCode = p.exitCode();
    run.skipped = run.exitCode == 77 || run.err.contains(QStringLiteral("unshare failed"));
    run.out = p.readAllStandardOutput();
    return run;
}

} // namespace

TEST(LiravoReadSoundFile, AFullDiskEndsWithOneAndLeavesNoFile)
{
    // A disk of 200 KB in a mount namespace of its own, for a reading of minutes.
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks().repeated(4));
    const SmallDiskRun run = readOntoSmallDisk(dir, "200k", "--out \"$1/f.ogg\"", "ls -A \"$1\"", text);
    if (run.skipped)
        GTEST_SKIP() << "no right to mount a small disk: " << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No space left on device"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray()); // the folder is left empty
}

// A disk that is full already says so before the text is read and said: nothing is
// reported as done, and no worker is started (the first run's sound would otherwise be
// made, minutes of work for a book, before the first write found the disk full).
TEST(LiravoReadSoundFile, ADiskFullAlreadySaysSoBeforeAnyWork)
{
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks().repeated(4));
    for (const char* output : {"--progress --out \"$1/f.ogg\"", "--progress --out \"$1/f.flac\""}) {
        SCOPED_TRACE(output);
        const SmallDiskRun run = readOntoSmallDisk(dir, "1m", output, "ls -A \"$1\"", text,
                                                   "cat /dev/zero > \"$1/full\" 2>/dev/null");
        if (run.skipped)
            GTEST_SKIP() << "no right to mount a small disk: " << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("No space left on device"))) << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray("failed disk-full\nfull\n"));
    }
}

// A WAV file, written as the speech comes, names the full disk too (no longer "Unknown
// error") and keeps what fitted, a WAV file to its last header.
TEST(LiravoReadSoundFile, AFullDiskNamedForAWavFileToo)
{
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks());
    const SmallDiskRun run = readOntoSmallDisk(dir, "64k", "--wav \"$1/f.wav\"", "head -c 4 \"$1/f.wav\"", text);
    if (run.skipped)
        GTEST_SKIP() << "no right to mount a small disk: " << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No space left on device"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray("RIFF"));
}
