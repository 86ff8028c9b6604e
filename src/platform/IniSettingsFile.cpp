#include "platform/IniSettingsFile.h"

#include "platform/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

IniText IniSettingsFile::load() const
{
    QFile file(path_);
    if (!file.exists())
        return IniText::fromBytes({});
    if (file.size() > largestFile || !file.open(QIODevice::ReadOnly))
        return IniText::fromBytes(QByteArray(1, '\0')); // present but not usable
    return IniText::fromBytes(file.readAll());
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
