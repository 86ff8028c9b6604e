#pragma once

#include "base/AppState.h"

#include <QString>
#include <QStringList>

struct ConversionRoutine;

// The command line of liravo-convert, read in one place: every option, its help
// line and its checks live in ConvertOptions.cpp.
struct ConvertOptions {
    enum class Action { convert, help, version, badUsage };

    Action action = Action::badUsage;
    QString error; // badUsage: what is wrong, in one line
    const ConversionRoutine* routine = nullptr;
    AppState state; // the state every line is converted from

    // arguments[0] is the program.
    static ConvertOptions parse(const QStringList& arguments);

    static QString usageLine();
    static QString helpText();
};
