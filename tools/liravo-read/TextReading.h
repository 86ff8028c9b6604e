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
// cannot be read. The text comes from its file, or as raw UTF-8 bytes from standard
// input.
class TextReading {
public:
    TextReading(QTextStream& out, QTextStream& err);

    int run(const ReadOptions& options);

    // The text of a UTF-8 file: a leading byte-order mark dropped, every LF line end
    // made CR LF. False with the reason when the file cannot be read.
    static bool load(const QString& file, QString& text, QString& why);

private:
    void firstStart(Context& ctx, const ReadOptions& options) const;

    void printLine(const QString& tag, const QString& text);
    int speak(Context& ctx, const ReadOptions& options, DocumentReading& document);
    int fail(int code, const QString& message);

    QTextStream& out_;
    QTextStream& err_;
};
