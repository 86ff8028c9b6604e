/*
 * Tests EspeakVoiceFiles, which writes a voice file per language into the first usable folder of a
 * list and returns its path from fileFor. Each file holds a language line and ends with the extra
 * line passed in. A file that already matches is left alone, judged here by inode and modification
 * time, and one that differs is replaced. Folders whose path espeak-ng cannot take are served
 * through a /proc/self/fd path, while folders that others can write, or links to them, are
 * refused: fileFor is then empty and the stock voice speaks. A child program started a hundred
 * times checks that nothing is left in its temporary folder.
 */
#include "EspeakTestSupport.h"
#include "base/Languages.h"
#include "character/espeak/EspeakVoiceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A folder with a short lower-case path, as espeak-ng needs for a voice file, removed
// with this object.
struct ScratchFolder {
    QString path;

    // Uses the system temporary folder only if its path is already lower case, and /tmp otherwise.
    // The pid and name keep concurrent test programs apart, and any leftover from an earlier run
    // is removed before the folder is made.
    explicit ScratchFolder(const QString& name)
    {
        const QString temp = QDir::tempPath() == QDir::tempPath().toLower() ? QDir::tempPath() : QStringLiteral("/tmp");
        path = QStringLiteral("%1/lv-%2-%3").arg(temp).arg(QCoreApplication::applicationPid()).arg(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
    // Removes the folder and every voice file written into it when the test ends, whether it
    // passed or failed.
    ~ScratchFolder() { QDir(path).removeRecursively(); }
    QString filePath(const QString& name) const { return QDir(path).filePath(name); }
};

// A file replaced by a new one gets another inode, and one rewritten in place gets a new time, so
// equal stamps mean neither happened.
struct FileStamp {
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat info {};
    // A failed stat gives a default stamp and does not stop the test.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, which makes the endsWith and contains checks
    // fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The extra line that every voice file here must end with; the tests only depend on whether it
// changes between objects.
const QByteArray pitchLine = "pitch 118 165";

} // namespace

TEST(EspeakVoiceFiles, TheFirstFolderServesAndAFileIsRewrittenOnlyWhenItDiffers)
{
    ASSERT_TRUE(sharedEspeak().errorText().isEmpty()); // espeak-ng lists the stock voices
    const ScratchFolder scratch(QStringLiteral("choose"));
    const QString good = scratch.filePath(QStringLiteral("voices"));
    EXPECT_TRUE(EspeakVoiceFiles::shortAndLowerCase(good));

    // Two candidate folders are given: the first can be made, so it serves and the second is never
    // created.
    EspeakVoiceFiles first(pitchLine, {good, scratch.filePath(QStringLiteral("other"))});
    const QByteArray italian = first.fileFor("it");
    EXPECT_EQ(first.folder(), good);
    EXPECT_EQ(QFile::decodeName(italian), QDir(good).filePath(QStringLiteral("liravo-it")));
    // The extra line follows a newline at the very end, after the language line the file also
    // holds.
    EXPECT_TRUE(contentOf(italian).endsWith("\n" + pitchLine + "\n"));
    EXPECT_TRUE(contentOf(italian).contains("language it"));
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("other"))));
    const FileStamp written = stampOf(italian);

    // A later run finds the same file and leaves it as it is.
    EspeakVoiceFiles later(pitchLine, {good});
    EXPECT_EQ(later.fileFor("it"), italian);
    EXPECT_EQ(stampOf(italian), written);

    // A changed line replaces the file.
    EspeakVoiceFiles changed("pitch 100 200", {good});
    EXPECT_EQ(changed.fileFor("it"), italian);
    EXPECT_TRUE(contentOf(italian).endsWith("\npitch 100 200\n"));
    // After the replacement only the one voice file is in the folder, hidden files included, so
    // the rewrite left no temporary behind.
    EXPECT_EQ(QDir(good).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liravo-it")});
}

// A home folder with capitals or a long name keeps the files too: espeak-ng, which would
// lower-case or cut their path, reads each through a descriptor of ours.
TEST(EspeakVoiceFiles, AFolderWithCapitalsOrALongPathServesThroughAnOpenFile)
{
    ASSERT_TRUE(sharedEspeak().errorText().isEmpty());
    const ScratchFolder scratch(QStringLiteral("upper"));
    // One path has capitals and the other a 40-character component; neither passes
    // shortAndLowerCase.
    for (const QString& folder : {scratch.filePath(QStringLiteral("Alice/.cache/liravo")), scratch.filePath(QString(40, u'x'))}) {
        EXPECT_FALSE(EspeakVoiceFiles::shortAndLowerCase(folder));
        // The home folder is there before the program comes; its cache folder may not be.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
        EspeakVoiceFiles files(pitchLine, {folder});
        const QByteArray path = files.fileFor("it");
        // The returned path names an open descriptor and is itself short and lower case, so
        // espeak-ng takes it unchanged while folder() still reports the real folder.
        EXPECT_TRUE(path.startsWith("/proc/self/fd/")) << path.toStdString();
        EXPECT_TRUE(EspeakVoiceFiles::shortAndLowerCase(QFile::decodeName(path)));
        EXPECT_EQ(files.folder(), folder);
        EXPECT_TRUE(contentOf(QFile::decodeName(path)).endsWith("\n" + pitchLine + "\n"));
    }
}

TEST(EspeakVoiceFiles, AFolderInTheSharedTemporaryFolderServesOnlyWhenNobodyElseCanWriteIt)
{
    ASSERT_TRUE(sharedEspeak().errorText().isEmpty());
    const ScratchFolder scratch(QStringLiteral("shared"));
    const QString folder = scratch.filePath(QStringLiteral("voices"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // These permissions give mode 0707: others may write the folder, so it is refused.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::WriteOther | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
    EspeakVoiceFiles open(pitchLine, {folder});
    EXPECT_TRUE(open.fileFor("it").isEmpty()); // the stock voice speaks instead
    EXPECT_TRUE(open.folder().isEmpty());

    const QString link = scratch.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(folder, link));
    // A symbolic link to the same folder is refused as well.
    EXPECT_TRUE(EspeakVoiceFiles(pitchLine, {link}).fileFor("it").isEmpty());

    // With access for the owner only, the same folder serves.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EspeakVoiceFiles closed(pitchLine, {folder});
    EXPECT_FALSE(closed.fileFor("it").isEmpty());
}

TEST(EspeakVoiceFiles, WithoutAUsableFolderThereIsNoFileAndTheVoiceStillSpeaks)
{
    ASSERT_TRUE(sharedEspeak().errorText().isEmpty());
    // A folder under /proc cannot be created, so no folder serves.
    EspeakVoiceFiles none(pitchLine, {QStringLiteral("/proc/liravo-voices")});
    EXPECT_TRUE(none.fileFor("it").isEmpty());
    EXPECT_TRUE(none.fileFor("it").isEmpty()); // asked once, answered the same
    EXPECT_GT(speak(languageId::italian, QStringLiteral("saluu'ton")).seconds(), 0.3);
}

TEST(EspeakVoiceFiles, TheDefaultFoldersAreTheCacheThenTheRuntimeFolder)
{
    // The variables are saved, set and restored right after defaultFolders, before any assertion,
    // because a failed ASSERT returns at once and would leave them changed for later tests.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", "/home/u/.cache");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    const QStringList folders = EspeakVoiceFiles::defaultFolders();
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders.at(0), QStringLiteral("/home/u/.cache/liravo"));
    EXPECT_EQ(folders.at(1), QStringLiteral("/run/user/1000/liravo"));
    // The third folder ends with a per-user name that holds getuid(), so users sharing one
    // temporary folder stay apart.
    EXPECT_TRUE(folders.at(2).endsWith(QStringLiteral("/liravo-voices-%1").arg(::getuid())));
}

// The program ends with an immediate exit: nothing may depend on a clean-up at the end.
TEST(EspeakVoiceFiles, AHundredStartsAndExitsLeaveNothingInTheTemporaryFolder)
{
    // Every child gets this folder as TMPDIR, and it must be empty after all runs.
    QTemporaryDir temp; // the children's temporary folder
    ASSERT_TRUE(temp.isValid());
    const ScratchFolder cache(QStringLiteral("cache"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path);
    // Without a runtime folder, the cache folder is the first default, so the voice files land
    // under the scratch cache.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString voices = cache.filePath(QStringLiteral("liravo"));

    QMap<QString, FileStamp> firstFiles;
    for (int run = 0; run < 100; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(LIRAVO_ESPEAK_CHILD), {});
        ASSERT_TRUE(child.waitForFinished(30000)) << "run " << run;
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        QMap<QString, FileStamp> files;
        for (const QString& name : QDir(voices).entryList(QDir::Files | QDir::Hidden))
            files.insert(name, stampOf(QDir(voices).filePath(name)));
        // The first run sets what later runs must match: two output lines, the first containing
        // the stressed uton, and three voice files.
        if (run == 0) {
            const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines.at(0).contains(QStringLiteral("ˈuton"))) << lines.at(0).toStdString();
            firstFiles = files;
            EXPECT_EQ(firstFiles.keys(), (QStringList{"liravo-en-us", "liravo-it", "liravo-ja"}));
        } else {
            // Every later run must find the same names with the same stamps, which shows no run
            // rewrote or added a file.
            ASSERT_EQ(files, firstFiles) << "run " << run << " rewrote or added a voice file";
        }
    }
    // The children end with an immediate exit, so an empty folder shows that nothing was left
    // waiting for a clean-up.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}
