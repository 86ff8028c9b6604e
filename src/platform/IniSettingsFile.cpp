#include "platform/IniSettingsFile.h"

#include "platform/FileKind.h"
#include "platform/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString section = QStringLiteral("LIRAVO");

// A settings file is a few hundred bytes; anything far larger is not ours and is
// not read into memory.
constexpr qint64 largestFile = 1 << 20;

} // namespace

IniSettingsFile::IniSettingsFile(QString path)
    : path_(std::move(path))
{
}

QString IniSettingsFile::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/liravo/liravo.ini");
}

// Opens without waiting (a FIFO would block the start for ever) and looks at what was
// opened, not at the path, so nothing can be swapped in between.
IniText IniSettingsFile::load() const
{
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return IniText::fromBytes({}); // not there: the defaults, without a word
        warnOnce(readWarned_, QStringLiteral("cannot be read (%1); the defaults are used")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return IniText::fromBytes(QByteArray(1, '\0')); // present but not usable
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        warnOnce(readWarned_, QStringLiteral("is %1, not a regular file; the defaults are used").arg(kindOf(info.st_mode)));
        return IniText::fromBytes({});
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return IniText::fromBytes(QByteArray(1, '\0')); // present but not usable
    }
    if (info.st_size > largestFile) {
        warnOnce(readWarned_, QStringLiteral("is too large for a settings file (%1 bytes); the defaults are used")
                                  .arg(qint64(info.st_size)));
        return IniText::fromBytes(QByteArray(1, '\0'));
    }
    return IniText::fromBytes(file.read(largestFile + 1));
}

// The kind of what the path leads to when that is there but is not a regular file.
QString IniSettingsFile::notRegular() const
{
    return notRegularKind(path_);
}

// One line on standard error, the first time only: the settings are read many times.
void IniSettingsFile::warnOnce(bool& warned, const QString& what) const
{
    if (warned)
        return;
    warned = true;
    std::fprintf(stderr, "liravo: the settings file %s %s\n", qPrintable(path_), qPrintable(what));
}

QString IniSettingsFile::read(const QString& key, const QString& defaultValue)
{
    const auto pending = unsaved_.constFind(key);
    if (pending != unsaved_.cend())
        return *pending;
    return load().value(section, key).value_or(defaultValue);
}

bool IniSettingsFile::write(const QString& key, const QString& value)
{
    // Writing would copy a FIFO or a device aside and put a file in its place, or,
    // through a link to a device, try to replace the device.
    if (const QString kind = notRegular(); !kind.isEmpty()) {
        unsaved_.insert(key, value);
        warnOnce(writeWarned_, QStringLiteral("is %1, not a regular file; settings are not stored").arg(kind));
        return false;
    }
    IniText ini = load();
    const bool keepOld = !ini.usable();
    if (!ini.setValue(section, key, value))
        return false; // no line can hold it (a line break in a folder name)
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) {
        if (it.key() != key)
            ini.setValue(section, it.key(), it.value());
    }
    unsaved_.insert(key, value);
    if (keepOld && QFile::exists(path_) && !keepUnusableFile())
        return false;
    if (!save(ini))
        return false;
    unsaved_.clear();
    return true;
}

// Whatever was in a file we could not read is kept beside it, not thrown away.
bool IniSettingsFile::keepUnusableFile() const
{
    const QString backup = path_ + QStringLiteral(".bak");
    QFile::remove(backup);
    return QFile::copy(path_, backup);
}

bool IniSettingsFile::save(const IniText& ini) const
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ini.toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
