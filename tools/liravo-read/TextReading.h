#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

struct ReadOptions;
struct Context;

// liravo-read's whole-text mode: the text in a text box of its own, the caret at the
// top, Read and then Continue until the end, as in the window. The character speaks
// (to the sound device, a WAV file or a sound file), or with --print every command that reaches it
// is printed as a JSON line. Returns the exit code: 0 when the text was read (and
// heard), 1 when speaking failed, 2 when the text cannot be read. The text comes from
// its file, or as raw UTF-8 bytes from standard input.
class TextReading {
public:
    TextReading(QTextStream& out, QTextStream& err);

    int run(const ReadOptions& options);

    // Read at the top, then Continue until the end of the text. `heard`, when given,
    // runs before each Continue, as a listener waits for the chunk to end before
    // pressing it; it returns false to stop reading.
    static void readAll(Context& ctx, const QString& text, const std::function<bool()>& heard = {});

    // The text of a UTF-8 file: a leading byte-order mark dropped, every LF line end
    // made CR LF. False with the reason when the file cannot be read.
    static bool load(const QString& file, QString& text, QString& why);

private:
    void firstStart(Context& ctx, const ReadOptions& options) const;

    void printLine(const QString& tag, const QString& text);
    int speak(Context& ctx, const ReadOptions& options, const QString& text);
    int fail(int code, const QString& message);

    QTextStream& out_;
    QTextStream& err_;
};
