#pragma once

#include "base/Languages.h"

#include <QString>

class QCommandLineParser;

// The options of the whole-text mode of liravo-read: a text read as a user reads it
// in the window, from the first-start state with these settings changed.
struct TextOptions {
    QString file;                // "-" or empty: standard input
    int language = lang::mixed;  // --lang
    bool wordByWord = false;     // --word-by-word
    bool balloonConverted = false; // --balloon-converted
    bool ignoreQuote = false;    // --ignore-quote
    int charsPerRead = 2000;     // --chars-per-read
    int speed = 0;               // --speed, --pitch, --speedj, --pitchj: table indexes
    int pitch = 0;
    int speedj = 0;
    int pitchj = 0;
    bool startMessage = false;   // --start-message
    bool endMessage = true;      // --no-end-message turns it off
    bool print = false;          // --print: the character's commands as JSON lines
    bool blocks = false;         // --blocks: the file in blocks, as the window shows it
    bool splitOnDashes = false;  // --split-on-dashes: a dash line ends a block too

    // Reads the options of the mode; false with the reason in `error` when one is bad.
    static bool parse(const QCommandLineParser& parser, TextOptions& options, QString& error);
    // The first option of the mode that is set, or empty; they mean nothing with --say.
    static QString firstGiven(const QCommandLineParser& parser);
    // "mixed, ja, eo, ...": the language names --lang takes, in index order.
    static QString languageNames();
};
