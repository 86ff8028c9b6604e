#pragma once

#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The dialogs of liravo-read: a message goes where the run sends it (standard error,
// or a JSON line with --print); a question is answered Yes, as the user who reads the
// text to its end would; there is nothing to choose a file with.
class ConsoleDialogs final : public Dialogs {
public:
    explicit ConsoleDialogs(std::function<void(const QString&)> show) : show_(std::move(show)) {}

    void message(const QString& text) override { show_(text); }
    bool question(const QString& text) override
    {
        show_(text);
        return true;
    }
    QString input(const QString&, const QString& defaultText) override { return defaultText; }
    QString openFile(const QString&, const QStringList&) override { return {}; }
    QString saveFile(const QString&, const QStringList&) override { return {}; }
    void beep() override {}

private:
    std::function<void(const QString&)> show_;
};

// Pending events are the character's; a fatal error ends the run with its code
// once what was printed has been flushed.
class ConsoleEventPump final : public EventPump {
public:
    explicit ConsoleEventPump(std::function<void()> flush) : flush_(std::move(flush)) {}

    void processEvents() override { QCoreApplication::processEvents(); }
    void endProgram(int exitCode) override
    {
        flush_();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }

private:
    std::function<void()> flush_;
};
