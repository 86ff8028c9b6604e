/*
 * Tests a settings store that keeps its keys in the [LIRAVO] section of an INI file.
 * IniSettingsFile reads and writes single keys at a path, and IniText parses bytes and writes them
 * back. Each test works in a fresh temporary folder. The tests check four things: a write changes
 * only its own line, broken or foreign files give the default, failed writes keep the value in
 * memory, and paths that are not regular files are never opened for writing.
 */
#include "support/StandardErrorCapture.h"
#include "support/Unwritable.h"
#include "platform/IniSettingsFile.h"
#include "platform/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings folder "liravo" does not exist at first; only putFile or a successful write creates
// it.
class IniSettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This initialiser uses dir, so dir must stay declared above path: members are built in
    // declaration order.
    QString path = dir.filePath(QStringLiteral("liravo/liravo.ini"));

    // Writes the bytes exactly as given, with no encoding or line-end conversion, so each test
    // controls every byte of the file.
    void putFile(const QByteArray& bytes)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("liravo")));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file yields an empty array, so "no file" and "empty file" compare
    // alike here.
    QByteArray fileBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// The value is stored verbatim after "=", blank included ("speed= 2"), yet reading the file back
// gives "2". A new file gets the section header and "\n" line ends, and non-ASCII keys and values
// are written as UTF-8.
TEST_F(IniSettingsFileTest, WritesKeysLiterallyWithNumbersKeepingTheirBlank)
{
    IniSettingsFile ini(path);
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 2")));
    EXPECT_TRUE(ini.write(QStringLiteral(u"言語"), QStringLiteral(" 3")));
    EXPECT_TRUE(ini.write(QStringLiteral("zenkai"), QStringLiteral(u"/home/花子/文書")));
    EXPECT_EQ(fileBytes(), QStringLiteral(u"[LIRAVO]\nspeed= 2\n言語= 3\nzenkai=/home/花子/文書\n").toUtf8());
    EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("2"));
}

// The existing speed line is replaced in place. KAISI is appended at the end of the [LIRAVO]
// block, before the blank line that precedes [Later]. The CRLF endings, the comment, and the other
// section's speed=9 all survive unchanged.
TEST_F(IniSettingsFileTest, WriteReplacesOneLineAndKeepsEverythingElse)
{
    const QByteArray before = QStringLiteral(u"; notes of the user\r\n[Other]\r\nspeed=9\r\n\r\n[LIRAVO]\r\n"
                                             u"speed= 1\r\n文字数= 3000\r\n\r\n[Later]\r\nx=1\r\n")
                                  .toUtf8();
    putFile(before);
    IniSettingsFile ini(path);
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 4")));
    EXPECT_TRUE(ini.write(QStringLiteral("KAISI"), QStringLiteral(" 1")));
    EXPECT_EQ(fileBytes(), QStringLiteral(u"; notes of the user\r\n[Other]\r\nspeed=9\r\n\r\n[LIRAVO]\r\n"
                                          u"speed= 4\r\n文字数= 3000\r\nKAISI= 1\r\n\r\n[Later]\r\nx=1\r\n")
                               .toUtf8());
    // Nothing but the file itself is left in the folder: no temporary file stays.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("liravo"))).entryList(QDir::Files),
              QStringList{QStringLiteral("liravo.ini")});
}

// The byte-order mark is skipped, and section and key names match regardless of case and
// surrounding blanks. The ";pit" comment line is ignored, and the quotes around the value are
// dropped while the blanks inside them are kept. A key found twice gives its first value, and an
// absent key gives the default.
TEST_F(IniSettingsFileTest, ReadsLikeTheUsualIniFunctions)
{
    putFile(QStringLiteral(u"\xFEFF[ liravo ]\n  Speed =  3  \n;pit=5\npit=\"  \"\n区切=1\nspeed=7\n").toUtf8());
    IniSettingsFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("3")); // first one wins
    EXPECT_EQ(ini.read(QStringLiteral("pit"), QStringLiteral("0")), QStringLiteral("  "));
    EXPECT_EQ(ini.read(QStringLiteral(u"区切"), QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("gxis"), QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(IniSettingsFileTest, MissingEmptyGarbledOrBinaryFilesGiveTheDefault)
{
    // Each entry is a file from which "speed" must not be read. The lengths are explicit wherever
    // a literal holds NUL bytes, since the literal would otherwise end at the first NUL.
    const QList<QByteArray> files = {
        QByteArray(),
        QByteArray("\n\n\n"),
        QByteArray("speed=3\n"),                       // no section
        QByteArray("[LIRAVO\nspeed=3\n"),              // broken section line
        QByteArray("[LIRAVO]\nspeed\n=3\n"),           // no key
        QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0[LIRAVO]\nspeed=3\n", 26),
        QByteArray("[LIRAVO]\n\xFF\xFE\xFD\xFCspeed=3\n"), // neither UTF-8 nor Shift-JIS
    };
    // This runs before any putFile, so the file is still missing.
    EXPECT_EQ(IniSettingsFile(path).read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(path)); // reading never creates the file
    for (const QByteArray& bytes : files) {
        putFile(bytes);
        EXPECT_EQ(IniSettingsFile(path).read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("0"))
            << bytes.toHex().toStdString();
    }
}

// Because the first header lacks "]", the first "speed=3" belongs to no valid section and reading
// gives the default. The write keeps every broken line byte for byte. It adds a line break after
// "KAISI= 1", which had none, before appending the new key.
TEST_F(IniSettingsFileTest, GarbledTextLinesAreKeptWhenAKeyIsAdded)
{
    putFile(QByteArray("[LIRAVO\nspeed=3\n=x\n[LIRAVO]\nKAISI= 1"));
    IniSettingsFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 2")));
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO\nspeed=3\n=x\n[LIRAVO]\nKAISI= 1\nspeed= 2\n"));
}

// Content that is not text is moved aside to path + ".bak", unchanged. The new file then holds
// only the key just written.
TEST_F(IniSettingsFileTest, FileThatIsNotTextIsKeptBesideTheNewOne)
{
    const QByteArray binary("\0\1\2\3binary", 10);
    putFile(binary);
    IniSettingsFile ini(path);
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 2")));
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO]\nspeed= 2\n"));
    QFile kept(path + QStringLiteral(".bak"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), binary);
}

TEST_F(IniSettingsFileTest, ShiftJisFileFromWindowsIsRead)
{
    // These bytes are Shift-JIS with CRLF line ends. The expectations give the key and the folder
    // they must decode to.
    putFile(QByteArray("[LIRAVO]\r\n\x8C\xBE\x8C\xEA= 2\r\nzenkai=C:\\\x95\xB6\x8F\x91\r\n"));
    IniSettingsFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral(u"言語"), QStringLiteral("0")), QStringLiteral("2"));
    EXPECT_EQ(ini.read(QStringLiteral("zenkai"), QString()), QStringLiteral(u"C:\\文書"));
}

// "/home/user" is 10 bytes and each step adds 25 (a slash and eight 3-byte characters), so the
// loop stops at 210 bytes, after 8 steps. The trailing blank of "/end " must survive too. Separate
// objects are used so the value comes back from the file, not from memory.
TEST_F(IniSettingsFileTest, LongJapaneseFolderSurvivesARestart)
{
    QString folder = QStringLiteral("/home/user");
    while (folder.toUtf8().size() < 200)
        folder += QStringLiteral(u"/日本語のフォルダ");
    folder += QStringLiteral("/end ");
    EXPECT_TRUE(IniSettingsFile(path).write(QStringLiteral("zenkai"), folder));
    EXPECT_EQ(IniSettingsFile(path).read(QStringLiteral("zenkai"), QString()), folder);
}

// A value containing line breaks would inject a section and a key, so the write is refused and the
// file keeps only the earlier line.
TEST_F(IniSettingsFileTest, ValueThatWouldBreakTheLayoutIsRefused)
{
    IniSettingsFile ini(path);
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 1")));
    EXPECT_FALSE(ini.write(QStringLiteral("zenkai"), QStringLiteral("/tmp/a\n[LIRAVO]\nspeed=8")));
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO]\nspeed= 1\n"));
}

// The write fails because a plain file stands where the folder should be. The value is then held
// in memory and read back untrimmed, as " 3".
TEST_F(IniSettingsFileTest, FolderThatCannotBeCreatedKeepsTheValueUntilAWriteSucceeds)
{
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly); // a file where the folder should be
    const QString blocked = blocker + QStringLiteral("/liravo.ini");
    IniSettingsFile ini(blocked);
    EXPECT_FALSE(ini.write(QStringLiteral("pit"), QStringLiteral(" 3")));
    EXPECT_EQ(ini.read(QStringLiteral("pit"), QStringLiteral("0")), QStringLiteral(" 3"));

    // Once the blocker is removed, the next write creates the folder and stores both keys: the new
    // one first, then the one held since the failed write.
    QFile::remove(blocker);
    EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 6")));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[LIRAVO]\nspeed= 6\npit= 3\n"));
}

TEST_F(IniSettingsFileTest, ReadOnlyFolderLosesNothingStored)
{
    putFile(QByteArray("[LIRAVO]\nspeed= 5\n"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    const QString folder = dir.filePath(QStringLiteral("liravo"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    // The lambda's return code says which of the three promises broke; 0 means the failed write
    // lost nothing.
    const int result = runWithFolderReadOnly(folder, [&] {
        IniSettingsFile ini(path);
        if (ini.write(QStringLiteral("pit"), QStringLiteral(" 3")))
            return 1; // the write claimed success
        if (ini.read(QStringLiteral("pit"), QStringLiteral("0")) != QStringLiteral(" 3"))
            return 2; // the value was not kept
        if (ini.read(QStringLiteral("speed"), QStringLiteral("0")) != QStringLiteral("5"))
            return 3; // the stored value is gone
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO]\nspeed= 5\n"));
}

TEST(IniSettingsFileLocation, FollowsTheXdgConfigFolder)
{
    // The variable is saved and restored so that later tests see the environment unchanged; if it
    // was unset to begin with, it is left unset.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/srv/conf");
    // Only an absolute XDG_CONFIG_HOME is followed. A relative one, as below, falls back to
    // ~/.config just as when the variable is unset.
    EXPECT_EQ(IniSettingsFile::defaultPath(), QStringLiteral("/srv/conf/liravo/liravo.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/conf");
    EXPECT_EQ(IniSettingsFile::defaultPath(), QDir::homePath() + QStringLiteral("/.config/liravo/liravo.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(IniSettingsFile::defaultPath(), QDir::homePath() + QStringLiteral("/.config/liravo/liravo.ini"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}

// The write goes through the symbolic link to the real file. The link stays a link, and the target
// keeps its owner-only permissions.
TEST_F(IniSettingsFileTest, LinkedFileIsWrittenThroughWithItsPermissions)
{
    // Settings kept with the user's other dotfiles: the link stays a link.
    const QString real = dir.filePath(QStringLiteral("dotfiles.ini"));
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LIRAVO]\nspeed= 1\n");
    }
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
    QDir().mkpath(dir.filePath(QStringLiteral("liravo")));
    ASSERT_TRUE(QFile::link(real, path));
    EXPECT_TRUE(IniSettingsFile(path).write(QStringLiteral("speed"), QStringLiteral(" 3")));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO]\nspeed= 3\n"));
    // This mask keeps only the nine rwx bits, so other permission flags cannot affect the
    // comparison.
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(real) & everyone, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(IniText, ArbitraryBytesNeverBreakReadingOrWriting)
{
    // A fixed seed makes all 2000 rounds repeat exactly. Each round builds 0 to 63 bytes drawn
    // from the alphabet.
    QRandomGenerator random(31);
    // Counted from the literal: its NUL byte is one of the letters.
    static constexpr char letters[] = "[]=;\"\r\n \tLIRAVOspeed\xE8\xA8\x80\x8C\xBE\x00\x01\xFF";
    // Subtracting 1 drops only the literal's terminating NUL; the NUL inside it stays a letter.
    const QByteArray alphabet(letters, sizeof letters - 1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int size = random.bounded(64);
        for (int i = 0; i < size; ++i)
            bytes += alphabet.at(random.bounded(int(alphabet.size())));
        IniText ini = IniText::fromBytes(bytes);
        // The result is ignored; this call only has to return without breaking on any input.
        ini.value(QStringLiteral("LIRAVO"), QStringLiteral("speed"));
        ASSERT_TRUE(ini.setValue(QStringLiteral("LIRAVO"), QStringLiteral("speed"), QStringLiteral(" 7")));
        // Whatever was there, the value just stored is the one read back.
        EXPECT_EQ(IniText::fromBytes(ini.toBytes()).value(QStringLiteral("LIRAVO"), QStringLiteral("speed")),
                  QStringLiteral("7"))
            << bytes.toHex().toStdString();
    }
}

TEST_F(IniSettingsFileTest, PathThatIsNotARegularFileIsNeitherReadNorWritten)
{
    const struct {
        const char* label;
        // make puts a node of some kind at the path, and kind is the word the error message must
        // contain.
        std::function<bool(const QString&)> make;
        const char* kind;
    } cases[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, "FIFO"},
        {"link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }, "device"},
        {"folder", [](const QString& p) { return QDir().mkpath(p); }, "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The folder is rebuilt for every case, so the previous case's node never remains at the
        // path.
        QDir(dir.filePath(QStringLiteral("liravo"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("liravo"))));
        ASSERT_TRUE(c.make(path));
        const StandardErrorCapture err;
        IniSettingsFile ini(path);

        // A FIFO without a writer blocks an ordinary open for ever; if the read does,
        // a writer comes along after a while to free it, and the test fails.
        auto reading = std::async(std::launch::async, [&] {
            return ini.read(QStringLiteral("speed"), QStringLiteral("0")) + ini.read(QStringLiteral("pit"), QStringLiteral("0"));
        });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            FAIL() << "reading the settings blocked";
        }
        // Both reads give their defaults, "0" and "0".
        EXPECT_EQ(reading.get(), QStringLiteral("00"));
        const QString afterRead = err.text();
        // The two reads together must print exactly one line to standard error.
        EXPECT_EQ(afterRead.count(u'\n'), 1) << afterRead.toStdString(); // one line for every read
        EXPECT_TRUE(afterRead.contains(path) && afterRead.contains(QLatin1StringView(c.kind))) << afterRead.toStdString();

        EXPECT_FALSE(ini.write(QStringLiteral("speed"), QStringLiteral(" 2")));
        // The refused write still leaves its value in memory, returned untrimmed.
        EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral(" 2")); // kept in memory
        const QString afterWrite = err.text().mid(afterRead.size());
        EXPECT_TRUE(afterWrite.contains(path) && afterWrite.contains(QLatin1StringView(c.kind))) << afterWrite.toStdString();
        // Nothing was put in its place, and nothing beside it.
        const QFileInfo after(path);
        // The FIFO, the link and the folder must not have been replaced by a regular file.
        EXPECT_FALSE(after.isFile());
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    }
}

TEST_F(IniSettingsFileTest, AFileTooLargeOrThatCannotBeOpenedGivesTheDefaultsAndSaysSoOnce)
{
    // A settings line in a file of more than a MiB: not ours, not read, kept when a key is stored.
    QByteArray large("[LIRAVO]\nspeed= 3\n");
    // Lines of 1023 semicolons and a line break are added until the size exceeds 1 << 20 bytes
    // (1048576). The real settings line at the top is therefore never read.
    while (large.size() <= (1 << 20))
        large += QByteArray(1023, ';') + '\n';
    putFile(large);
    {
        const StandardErrorCapture err;
        IniSettingsFile ini(path);
        EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("0"));
        EXPECT_EQ(ini.read(QStringLiteral("pit"), QStringLiteral("0")), QStringLiteral("0"));
        EXPECT_EQ(err.text().count(u'\n'), 1) << err.text().toStdString();
        EXPECT_TRUE(err.text().contains(path) && err.text().contains(QStringLiteral("too large"))) << err.text().toStdString();
        // The write succeeds. The new file holds only this key, and the large file is kept
        // unchanged as ".bak".
        EXPECT_TRUE(ini.write(QStringLiteral("speed"), QStringLiteral(" 2")));
    }
    EXPECT_EQ(fileBytes(), QByteArray("[LIRAVO]\nspeed= 2\n"));
    QFile kept(path + QStringLiteral(".bak"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), large);

    // A link that leads round in a circle cannot be opened, even by the superuser.
    ASSERT_TRUE(QFile::remove(path));
    const QString other = dir.filePath(QStringLiteral("liravo/other.ini"));
    // The two links point at each other, so opening the path fails with a link loop.
    ASSERT_TRUE(QFile::link(other, path));
    ASSERT_TRUE(QFile::link(path, other));
    const StandardErrorCapture err;
    IniSettingsFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("speed"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(ini.read(QStringLiteral("pit"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(err.text().count(u'\n'), 1) << err.text().toStdString();
    EXPECT_TRUE(err.text().contains(path) && err.text().contains(QStringLiteral("cannot be read"))) << err.text().toStdString();
}
