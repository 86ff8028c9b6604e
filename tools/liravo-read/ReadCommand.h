#pragma once

#include "ReadOptions.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <chrono>

class SpeechCharacter;
class SpeechOutput;
class WatchedEngine;

// One run of liravo-read, from its command line to its exit code (ReadOptions
// describes the options):
//   liravo-read --say TEXT --id LANGID [--wav FILE | --out FILE]   speak, wait until heard
//   liravo-read --say TEXT --id LANGID --phonemes     print the IPA phonemes instead
// With "--say -" the utterances are the lines of standard input. Speech tags are
// allowed in the text.
//
// Exit codes: 0 when everything was spoken; 1 with the cause on standard error when
// speaking failed (no voice, a file that cannot be written or is full, no sound
// device, the speech did not end in time); 2 with the usage line for a bad command line.
class ReadCommand {
public:
    static constexpr int succeeded = 0;
    static constexpr int speakingFailed = 1;
    static constexpr int badUsage = 2;

    ReadCommand(QTextStream& in, QTextStream& out, QTextStream& err);

    int run(const QStringList& arguments);

private:
    int fail(int code, const QString& message);
    QStringList utterances(const QString& say);
    int printPhonemes(const ReadOptions& options, const QStringList& lines);
    int speakAll(const ReadOptions& options, const QStringList& lines);
    int waitUntilSpoken(SpeechCharacter& character, SpeechOutput& output, const WatchedEngine& engine,
                        std::chrono::milliseconds bound);

    QTextStream& in_;
    QTextStream& out_;
    QTextStream& err_;
};
