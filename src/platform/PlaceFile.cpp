/*
 * Keeps the reading places of recently used files in a text file of one line each. load() reads
 * the file once, on the first call to find, recent or remember, and later calls work only on
 * places_, oldest first. remember() updates that list, and save() rewrites the whole file through
 * a temporary file. A file found damaged or too large sets setAside_, so the next save first
 * renames it to path_ plus ".bak". warn() prints at most one line for reads and one for writes.
 */
#include "platform/PlaceFile.h"

#include "platform/FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray header = QByteArrayLiteral("LIRAVO places 1");

// Two hundred lines of a few hundred bytes each; anything far larger is not ours and
// is not read into memory.
constexpr qint64 largestFile = 1 << 20;

// "block<TAB>start<TAB>size<TAB>modified<TAB>path"; the path last, so that it may hold tabs.
std::optional<FilePlace> parseLine(const QString& line)
{
    // The four numbers come in file order: block, start, size, modified. For
    // "3<TAB>120<TAB>4096<TAB>5000<TAB>/a<TAB>b.txt" they are 3, 120, 4096 and 5000, and
    // everything after the fourth tab, "/a<TAB>b.txt", is the path.
    qint64 numbers[4] = {};
    qsizetype from = 0;
    for (qint64& n : numbers) {
        const qsizetype tab = line.indexOf(u'\t', from);
        if (tab < 0)
            return std::nullopt;
        bool ok = false;
        n = QStringView(line).mid(from, tab - from).toLongLong(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        from = tab + 1;
    }
    // FilePlace's fields run path, size, modified, block, start, hence the reordering. The INT_MAX
    // test uses the 64-bit values, so an oversized block or start is refused and never kept
    // truncated.
    FilePlace place{line.mid(from), numbers[2], numbers[3], int(numbers[0]), int(numbers[1])};
    if (place.path.isEmpty() || numbers[0] > INT_MAX || numbers[1] > INT_MAX)
        return std::nullopt;
    return place;
}

QByteArray lineOf(const FilePlace& p)
{
    // Writes the same field order parseLine reads. A path holding a line break would split the
    // line, and remember() refuses such paths beforehand.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n").arg(p.block).arg(p.start).arg(p.size).arg(p.modified).arg(p.path).toUtf8();
}

} // namespace

PlaceFile::PlaceFile(QString path)
    : path_(std::move(path))
{
}

QString PlaceFile::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/liravo/places");
}

void PlaceFile::warn(bool& warned, const QString& what) const
{
    if (warned)
        return;
    warned = true;
    std::fprintf(stderr, "liravo: the file of reading places %s %s\n", qPrintable(path_), qPrintable(what));
}

// Opens without waiting (a FIFO would block for ever) and looks at what was opened.
void PlaceFile::load()
{
    if (loaded_)
        return;
    // Set first, so a failed or damaged read is not retried, and the object then works with an
    // empty list.
    loaded_ = true;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            warn(readWarned_, QStringLiteral("cannot be read (%1); no places are used")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    QFile file;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        warn(readWarned_, QStringLiteral("is %1, not a regular file; no places are used").arg(kindOf(info.st_mode)));
        return;
    }
    if (info.st_size > largestFile) {
        setAside_ = true;
        warn(readWarned_, QStringLiteral("is too large (%1 bytes); no places are used, and it is kept as %2.bak")
                              .arg(qint64(info.st_size)).arg(path_));
        return;
    }
    // Reads at most one byte past the limit, even if the file grew after fstat. A final line break
    // leaves an empty last element, which the loop skips.
    const QList<QByteArray> lines = file.read(largestFile + 1).split('\n');
    QList<FilePlace> places;
    bool damaged = lines.isEmpty() || lines.first() != header;
    for (qsizetype i = 1; i < lines.size() && !damaged; ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const QString line = QString::fromUtf8(lines.at(i));
        const std::optional<FilePlace> place = parseLine(line);
        // fromUtf8 turns bad bytes into replacement characters, so a line that does not survive
        // the round trip was not valid UTF-8.
        damaged = !place || line.toUtf8() != lines.at(i); // not UTF-8
        if (place)
            places << *place;
    }
    if (damaged) {
        setAside_ = true;
        warn(readWarned_, QStringLiteral("is damaged; no places are used, and it is kept as %1.bak").arg(path_));
        return;
    }
    // A file with more than capacity lines keeps only its newest, the last capacity of them.
    places_ = places.mid(std::max<qsizetype>(0, places.size() - capacity));
}

std::optional<FilePlace> PlaceFile::find(const QString& file)
{
    load();
    for (auto it = places_.crbegin(); it != places_.crend(); ++it)
        if (it->path == file)
            return *it;
    return std::nullopt;
}

QStringList PlaceFile::recent(int count)
{
    load();
    QStringList files;
    for (auto it = places_.crbegin(); it != places_.crend() && files.size() < count; ++it)
        files << it->path;
    return files;
}

bool PlaceFile::remember(const FilePlace& place)
{
    // A line break in a path would start a line of its own.
    if (place.path.isEmpty() || place.path.contains(u'\n') || place.path.contains(u'\r'))
        return false;
    load();
    // Keeps one entry per path from here on: remembering a file already stored moves it to the end
    // as the latest.
    places_.removeIf([&](const FilePlace& p) { return p.path == place.path; });
    places_ << place;
    while (places_.size() > capacity)
        places_.removeFirst();
    return save();
}

bool PlaceFile::save()
{
    if (const QString kind = notRegularKind(path_); !kind.isEmpty()) {
        warn(writeWarned_, QStringLiteral("is %1, not a regular file; places are not stored").arg(kind));
        return false;
    }
    const auto refused = [this](const QString& why) {
        warn(writeWarned_, QStringLiteral("cannot be written (%1); places are kept for this run only").arg(why));
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return refused(QStringLiteral("its folder cannot be made"));
    // After a damaged or too large read places_ is empty, so the new file holds only what was
    // remembered since. The flag stays set when the rename fails, and the next save tries again.
    if (setAside_) {
        const QString backup = path_ + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::rename(path_, backup))
            return refused(QStringLiteral("it cannot be kept as %1").arg(backup));
        setAside_ = false;
    }
    QByteArray bytes = header + '\n';
    for (const FilePlace& p : places_)
        bytes += lineOf(p);
    // QSaveFile writes to a temporary file and replaces path_ only on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return refused(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return refused(file.errorString());
    }
    if (!file.commit())
        return refused(file.errorString());
    return true;
}
