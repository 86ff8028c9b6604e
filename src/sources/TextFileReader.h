#pragma once

#include "sources/ShiftJisDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <optional>

// Reads a text file line by line, a piece at a time, so that a large file is never
// held twice. The encoding is found first: UTF-16 when the file begins with a UTF-16
// byte-order mark, UTF-8 when the whole file is valid UTF-8 (with or without its
// byte-order mark), Shift-JIS (code page 932) otherwise. Bytes that are no character
// become U+FFFD. Lines end at CR LF, at a lone CR and at a lone LF (the line end of
// Linux files); the line end is not part of the line, and a line end at the end of
// the file starts no further line. A line longer than the text box takes
// (TextBox::longestLine) is cut into lines of that length, so that a file without
// line ends (a binary file, a file of zeros) is cut into blocks as any other.
class TextFileReader {
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE, ShiftJis };

    explicit TextFileReader(const QString& path);
    // The file as given, not yet open: a test hands in one whose reading fails.
    explicit TextFileReader(std::unique_ptr<QFile> file);

    // Opens the file and finds its encoding. False when it cannot be read (missing,
    // not permitted, a folder, a device or a pipe): errorString() says why.
    bool open();
    Encoding encoding() const { return encoding_; }

    // The next line; false at the end of the file, or when reading failed (then
    // errorString() says why).
    bool readLine(QString& line);

    QString errorString() const { return error_; }

private:
    bool findEncoding();
    bool isUtf8();
    bool fill();
    void decode(QByteArrayView bytes);
    void finishDecoding();

    std::unique_ptr<QFile> file_;
    Encoding encoding_ = Encoding::Utf8;
    std::optional<QStringDecoder> unicode_;
    ShiftJisDecoder shiftJis_;
    QByteArray bytes_;   // the piece read last
    QString text_;       // its characters
    qsizetype pos_ = 0;  // the next character of text_ to hand out
    bool skipLineFeed_ = false; // the last line ended with CR: an LF now belongs to it
    bool atEnd_ = false;
    QString error_;
};
