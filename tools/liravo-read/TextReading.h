#pragma once

#include <QString>
#include <QTextStream>

struct ReadOptions;
struct Context;
class DocumentReading;

// liravo-read's whole-text mode: the text in a text box of its own, the caret at the
// top, Read and then Continue until the end, as in the window; with --blocks, a text
// file block by block (DocumentReading). The character speaks (to the sound device or
// a WAV file), the reading is saved as a sound file (SoundFileSave), or with --print
// every command that reaches the character is printed as a JSON line. Returns the exit
// code: 0 when the text was read (and heard), 1 when speaking failed, 2 when the text
// cannot be read. The text comes from its file, or from standard input, decoded as the
// window decodes a file.
class TextReading {
public:
    TextReading(QTextStream& out, QTextStream& err);

    int run(const ReadOptions& options);

    // The text of a file ("-": standard input) as the window reads it: its encoding
    // found (UTF-8, UTF-16, Latin-3 Esperanto, Shift-JIS ...), every line followed by
    // CR LF; badBytes counts the bytes of a UTF-8 text that were no character. False
    // with the reason when it cannot be read or is no text.
    static bool load(const QString& file, QString& text, QString& why, qint64& badBytes);

private:
    void firstStart(Context& ctx, const ReadOptions& options) const;

    void printLine(const QString& tag, const QString& text);
    int speak(Context& ctx, const ReadOptions& options, DocumentReading& document);
    int fail(int code, const QString& message);

    QTextStream& out_;
    QTextStream& err_;
};
