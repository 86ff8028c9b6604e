/*
 * Routes trace lines to an observer or to a truncated file, filtered by mode; start and observe
 * close first, so only one destination is active at a time.
 */
#include "base/TraceLog.h"

bool TraceLog::start(int mode, const QString& path)
{
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    mode_ = mode;
    return true;
}

void TraceLog::observe(int mode, Observer observer)
{
    close();
    observer_ = std::move(observer);
    // With an empty observer the mode stays 0, so writeTrace never falls through to the closed
    // file.
    mode_ = observer_ ? mode : 0;
}

void TraceLog::close()
{
    if (file_.isOpen())
        file_.close();
    observer_ = nullptr;
    mode_ = 0;
}

void TraceLog::writeTrace(const QString& tag, const QString& text)
{
    if (mode_ == 0 || (mode_ == 2 && !tag.contains(QLatin1Char('*'))))
        return;
    if (observer_) {
        observer_(tag, text);
        return;
    }
    const QString line = tag + text + QStringLiteral("  ++++++++++++++++++++\r\n");
    file_.write(line.toUtf8());
    file_.flush();
}
