#pragma once

#include <QString>
#include <QTextStream>

struct ReadOptions;

// liravo-read --commands FILE: says a command stream as --print writes it (FILE, or
// standard input for -), into the sound device, a WAV file or a sound file. The
// language choices and the utterances are said in order; stops, gestures, showing and
// hiding make no sound and are passed over, so the stream of a whole reading gives what
// the reading itself gives in a file. A save with several jobs hands each worker its
// run of the stream this way.
//
// Returns the exit code: 0 when everything was said, 1 when speaking failed, 2 when
// the stream cannot be read or holds a line that is not a command.
class CommandReading {
public:
    explicit CommandReading(QTextStream& err);

    int run(const ReadOptions& options);

private:
    int fail(int code, const QString& message);

    QTextStream& err_;
};
