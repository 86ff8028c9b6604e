// liravo-read saving a reading as a sound file: every format read back by libsndfile
// against the WAV rendering of the same text, every chunk said whole, and the
// failures that must leave no file behind.

#include "support/LiravoReadRun.h"
#include "support/SoundFileRead.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
    QByteArray text;
    for (int chapter = 1; chapter <= 40; ++chapter)
        text += "Cxapitro " + QByteArray::number(chapter) + ".\n"
                + QByteArray("La knabo iris al la lernejo kun sia hundo, kiu sxatis kuri.\n").repeated(6);
    const QString file = writeText(dir, QStringLiteral("libro.txt"), text);
    const auto save = [&](const char* name, const char* jobs) {
        const QString out = dir.filePath(QString::fromLatin1(name));
        const ReadRun r = liravoRead({"--lang", "eo", "--jobs", jobs, "--out", out, file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return readSoundFile(out);
    };
    const SoundFileContents one = save("one.wav", "1");
    ASSERT_GT(one.seconds(), 600.0);
    EXPECT_EQ(save("two.wav", "2").samples, one.samples);
    EXPECT_EQ(save("three.wav", "3").samples, one.samples);
    const SoundFileContents ogg = save("two.ogg", "2");
    EXPECT_EQ(ogg.samples.size(), one.samples.size());
    EXPECT_EQ(filesIn(dir.path()).filter(QStringLiteral(".part")), QStringList());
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

TEST(LiravoReadSoundFile, AFullDiskEndsWithOneAndLeavesNoFile)
{
    // A disk of 200 KB in a mount namespace of its own, for a reading of minutes.
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks().repeated(4));
    QDir(dir.path()).mkdir(QStringLiteral("disk"));
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {"--mount", "sh", "-c",
             "mount -t tmpfs -o size=200k tmpfs \"$1\" || exit 77; \"$2\" --lang eo --out \"$1/f.ogg\" \"$3\"; "
             "code=$?; ls -A \"$1\"; exit $code",
             "sh", dir.filePath(QStringLiteral("disk")), QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"),
             text});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitCode() == 77 || err.contains(QStringLiteral("unshare failed")))
        GTEST_SKIP() << "no right to mount a small disk: " << err.toStdString();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("No space left on device"))) << err.toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray()); // the folder is left empty
}

// A WAV file, written as the speech comes, names the full disk too (no longer "Unknown
// error") and keeps what fitted, a WAV file to its last header.
TEST(LiravoReadSoundFile, AFullDiskNamedForAWavFileToo)
{
    QTemporaryDir dir;
    const QString text = writeText(dir, QStringLiteral("longa.txt"), threeChunks());
    QDir(dir.path()).mkdir(QStringLiteral("disk"));
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {"--mount", "sh", "-c",
             "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77; \"$2\" --lang eo --wav \"$1/f.wav\" \"$3\"; "
             "code=$?; head -c 4 \"$1/f.wav\"; exit $code",
             "sh", dir.filePath(QStringLiteral("disk")), QStringLiteral(LIRAVO_BINARY_DIR "/tools/liravo-read/liravo-read"),
             text});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitCode() == 77 || err.contains(QStringLiteral("unshare failed")))
        GTEST_SKIP() << "no right to mount a small disk: " << err.toStdString();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("No space left on device"))) << err.toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("RIFF"));
}
