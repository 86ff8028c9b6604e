/*
 * Runs queued Qt events; ending calls the last-words callback, flushes every C stream, then exits
 * skipping destructors.
 */
#include "platform/qt/QtEventPump.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

void QtEventPump::processEvents()
{
    QCoreApplication::processEvents();
}

void QtEventPump::endProgram(int exitCode)
{
    if (lastWords_)
        lastWords_();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
