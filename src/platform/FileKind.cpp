/*
 * Turns a stat mode into words naming a path that is not a regular file.
 */
#include "platform/FileKind.h"

#include <QFile>
#include <sys/stat.h>

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("of an unknown kind");
}

QString notRegularKind(const QString& path)
{
    struct stat info {};
    // A failed stat (nothing there, no access) and a regular file both give the empty text.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return kindOf(info.st_mode);
}
