/*
 * Measures the time from construction to the main window's first exposure when the benchmark
 * variable is set, prints it with a wall-clock stamp, and quits. reportWhenShown must be called
 * once the window has a native handle, or nothing is watched.
 */
#include "app/qt/StartupTimer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>

StartupTimer::StartupTimer() : active_(qEnvironmentVariableIsSet("LIRAVO_STARTUP_BENCH"))
{
    elapsed_.start();
}

void StartupTimer::reportWhenShown(QWidget& window)
{
    if (active_ && window.windowHandle())
        window.windowHandle()->installEventFilter(this);
}

bool StartupTimer::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(watched);
    if (active_ && window && event->type() == QEvent::Expose && window->isExposed()) {
        // Cleared first, so that later exposures report nothing.
        active_ = false;
        // The wall clock lets a script add the time before main() (loading, linking).
        std::printf("startup_ms=%.1f exposed_at_ns=%lld\n", double(elapsed_.nsecsElapsed()) / 1e6,
                    QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000000LL);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    return QObject::eventFilter(watched, event);
}
