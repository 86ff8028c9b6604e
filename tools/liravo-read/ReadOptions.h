#pragma once

#include "TextOptions.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The command line of liravo-read, read in one place: every option, its help line
// and its checks live in ReadOptions.cpp.
struct ReadOptions {
    enum class Action { speak, phonemes, readText, commands, help, version, badUsage };

    Action action = Action::badUsage;
    QString error;    // badUsage: what is wrong, in one line
    QString say;      // the text, or "-" for the lines of standard input
    int languageId = 0;
    QString wavPath;  // empty: the sound device; "-": standard output
    QString outPath;  // a sound file, its format by its extension; empty: none
    QString title;    // the sound file's title tag; empty: the text's name
    QString commands; // commands: the command stream, or "-" for standard input
    bool joinEnd = false; // commands: end the sound so that another run joins it
    int jobs = 1;     // readText into --out: processes that say the text
    bool progress = false; // readText into --out: progress lines on standard output
    std::optional<std::chrono::milliseconds> timeout;
    TextOptions text; // readText: the whole-text mode's own options

    // arguments[0] is the program.
    static ReadOptions parse(const QStringList& arguments);

    // The --out file's title tag: --title, else the text file's name without its
    // extension, else the --out file's.
    QString soundTitle() const;

    // The default of --jobs: one per core, at most eight.
    static int defaultJobs();

    static QString usageLine();
    static QString helpText();
};
