/*
 * Parses a small key = value character file into a CharacterProfile. read checks the file's kind
 * and size before opening it and parses into a fresh profile. It copies that profile to the caller
 * only when a name line was found, so a failed read leaves the caller's profile untouched.
 */
#include "character/CharacterProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>

namespace {

// A character file is a few lines; anything much larger is not one.
constexpr qint64 largestFile = 64 * 1024;

// Out-of-range numbers are clamped, so balloon.width = 900 gives 600; text that is not an integer
// yields the fallback.
int numberWithin(const QString& value, int low, int high, int fallback)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? std::clamp(n, low, high) : fallback;
}

} // namespace

int CharacterProfile::gestureDuration(const QString& gesture) const
{
    // A linear scan is needed because the map is keyed case-sensitively; with two keys differing
    // only in case, the first in map order wins.
    for (auto it = gestureMs.cbegin(); it != gestureMs.cend(); ++it) {
        if (it.key().compare(gesture, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return 0;
}

bool CharacterProfile::read(const QString& path, CharacterProfile& profile, QString& why)
{
    // A FIFO would block the start for ever and a device would never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        why = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    if (info.size() > largestFile) {
        why = QStringLiteral("%1: too large for a character file (%2 bytes)").arg(path).arg(info.size());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        why = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    CharacterProfile read;
    // Starts without the default name, so a file lacking a name line is rejected below.
    read.name.clear();
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (line.isEmpty() || line.startsWith(u'#') || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1StringView("name"))
            read.name = value;
        else if (key == QLatin1StringView("balloon.width"))
            read.balloonWidth = numberWithin(value, 120, 600, read.balloonWidth);
        else if (key == QLatin1StringView("balloon.font"))
            read.balloonFontPoint = numberWithin(value, 8, 32, read.balloonFontPoint);
        else if (key.startsWith(QLatin1StringView("gesture.")) && key.size() > 8)
            read.gestureMs.insert(key.mid(8), numberWithin(value, 0, 5000, 0));
    }
    if (file.error() != QFileDevice::NoError || read.name.isEmpty()) {
        why = QStringLiteral("%1: not a character file (no name line)").arg(path);
        return false;
    }
    profile = read;
    return true;
}
