#include "platform/PlaceFile.h"
#include "support/StandardErrorCapture.h"
#include "support/Unwritable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PlaceFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("liravo"));
    QString path = folder + QStringLiteral("/places");

    static FilePlace place(int i) { return {QStringLiteral("/texts/libro %1.txt").arg(i), 1000 + i, 1700000000000 + i, i % 7, 10 * i}; }
    QByteArray bytes(const QString& p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// Places come back in a later run; using a file again makes it the latest, and the
// two-hundred-and-first file drops the oldest.
TEST_F(PlaceFileTest, PlacesComeBackTheLatestFirstAndTheOldestGoPastTwoHundred)
{
    {
        PlaceFile file(path);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(file.remember(place(i)));
        FilePlace again = place(0);
        again.block = 5;
        ASSERT_TRUE(file.remember(again));
    }
    PlaceFile file(path);
    EXPECT_EQ(file.recent(8), (QStringList{place(0).path, place(2).path, place(1).path}));
    EXPECT_EQ(file.find(place(0).path)->block, 5);
    EXPECT_EQ(file.find(place(2).path), place(2));
    EXPECT_FALSE(file.find(QStringLiteral("/texts/alia.txt")));

    for (int i = 3; i <= PlaceFile::capacity; ++i)
        ASSERT_TRUE(file.remember(place(i)));
    PlaceFile later(path);
    EXPECT_EQ(later.recent(1000).size(), PlaceFile::capacity);
    EXPECT_FALSE(later.find(place(1).path)); // the oldest
    EXPECT_TRUE(later.find(place(0).path));
    EXPECT_EQ(later.recent(2), (QStringList{place(PlaceFile::capacity).path, place(PlaceFile::capacity - 1).path}));
    // Nothing but the file itself is left in the folder: no temporary file stays.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("places")});
}

// A damaged or huge file gives no places, says so in one line and is kept beside the new
// one; a FIFO or a folder in its place gives no places, is never written and is left as it
// is. Nothing blocks.
TEST_F(PlaceFileTest, ADamagedHugeOrIrregularFileGivesNoPlacesAndLosesNothing)
{
    const QByteArray damaged = QByteArrayLiteral("LIRAVO places 1\n3\tdu\t100\t5\t/texts/a.txt\n");
    const struct {
        const char* label;
        std::function<bool(const QString&)> make;
        const char* said;
        bool keptAside;
    } cases[] = {
        {"damaged", [&](const QString& p) { QFile f(p); return f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size(); }, "damaged", true},
        {"not ours", [](const QString& p) { QFile f(p); return f.open(QIODevice::WriteOnly) && f.write("\x89PNG\r\n\x1a\n", 8) == 8; }, "damaged", true},
        {"huge", [](const QString& p) { QFile f(p); return f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 31); }, "too large", true},
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, "FIFO", false},
        {"folder", [](const QString& p) { return QDir().mkpath(p); }, "folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.make(path));
        const QFileInfo before(path);
        const QByteArray beforeBytes = before.isFile() && before.size() < 4096 ? bytes(path) : QByteArray();
        const StandardErrorCapture err;
        PlaceFile file(path);
        auto finding = std::async(std::launch::async, [&] { return file.find(QStringLiteral("/texts/a.txt")); });
        if (finding.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            FAIL() << "reading the places blocked";
        }
        EXPECT_FALSE(finding.get());
        const QString afterRead = err.text();
        EXPECT_EQ(afterRead.count(u'\n'), 1) << afterRead.toStdString();
        EXPECT_TRUE(afterRead.contains(path) && afterRead.contains(QLatin1StringView(c.said))) << afterRead.toStdString();

        EXPECT_EQ(file.remember(place(1)), c.keptAside);
        EXPECT_EQ(file.find(place(1).path), place(1)); // kept for this run in any case
        if (c.keptAside) {
            const QFileInfo aside(path + QStringLiteral(".bak"));
            EXPECT_EQ(aside.size(), before.size());
            if (!beforeBytes.isEmpty()) {
                EXPECT_EQ(bytes(aside.filePath()), beforeBytes);
            }
            EXPECT_EQ(PlaceFile(path).find(place(1).path), place(1));
        } else {
            EXPECT_FALSE(QFileInfo(path).isFile()); // the FIFO or the folder is still there
            EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
            EXPECT_EQ(err.text().count(u'\n'), 2) << err.text().toStdString();
        }
    }
}

// A folder that cannot be written keeps the places for this run, says so once and leaves
// the stored file as it was.
TEST_F(PlaceFileTest, AnUnwritableFolderKeepsThePlacesForThisRun)
{
    {
        PlaceFile file(path);
        ASSERT_TRUE(file.remember(place(1)));
    }
    const QByteArray stored = bytes(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    const int result = runWithFolderReadOnly(folder, [&] {
        const StandardErrorCapture err;
        PlaceFile file(path);
        if (file.remember(place(2)) || file.remember(place(3)))
            return 1;
        if (file.find(place(3).path) != place(3) || file.find(place(1).path) != place(1))
            return 2;
        if (err.text().count(u'\n') != 1 || !err.text().contains(path))
            return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bytes(path), stored);
}

TEST(PlaceFileLocation, FollowsTheXdgStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ(PlaceFile::defaultPath(), QStringLiteral("/srv/state/liravo/places"));
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(PlaceFile::defaultPath(), QDir::homePath() + QStringLiteral("/.local/state/liravo/places"));
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
}
