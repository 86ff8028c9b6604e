#pragma once

#include "base/Context.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

// Runs the action with every trace line written (mode 1) to a temporary log and
// returns the log as it stands on disk; empty when the log could not be made.
inline QString traceOf(Context& ctx, const std::function<void()>& action)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    if (!dir.isValid() || !ctx.trace.start(1, path))
        return {};
    action();
    ctx.trace.close();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
