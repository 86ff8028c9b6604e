#pragma once

#include "TextOptions.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The command line of liravo-read, read in one place: every option, its help line
// and its checks live in ReadOptions.cpp.
struct ReadOptions {
    enum class Action { speak, phonemes, readText, help, version, badUsage };

    Action action = Action::badUsage;
    QString error;    // badUsage: what is wrong, in one line
    QString say;      // the text, or "-" for the lines of standard input
    int languageId = 0;
    QString wavPath;  // empty: the sound device; "-": standard output
    std::optional<std::chrono::milliseconds> timeout;
    TextOptions text; // readText: the whole-text mode's own options

    // arguments[0] is the program.
    static ReadOptions parse(const QStringList& arguments);

    static QString usageLine();
    static QString helpText();
};
