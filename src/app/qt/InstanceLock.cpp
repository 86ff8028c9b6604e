#include "app/qt/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

InstanceLock::InstanceLock(const QString& path) : file_(path)
{
    // Never stale by age: only a lock whose process is gone is taken over.
    file_.setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    if (file_.tryLock(0))
        return true;
    return file_.error() != QLockFile::LockFailedError;
}

QString InstanceLock::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/liravo.lock");
}
