#pragma once

#include "sources/ShiftJisDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <string_view>

// Reads a text file line by line, a piece at a time, so that a large file is never
// held twice. The encoding is found first, from the whole file: UTF-16 when the file
// begins with a UTF-16 byte-order mark, else as TextEncoding finds it (UTF-8 with or
// without its byte-order mark, Latin-3 Esperanto, EUC-JP, Shift-JIS ...); a file that
// is no text at all (zero bytes, control codes) is not read. Bytes that are no
// character become U+FFFD. Lines end at CR LF, at a lone CR and at a lone LF (the line end of
// Linux files); the line end is not part of the line, and a line end at the end of
// the file starts no further line. A line longer than the text box takes
// (TextBox::longestLine) is cut into lines of that length, so that a file without
// line ends (a binary file, a file of zeros) is cut into blocks as any other.
// Why a file that is no text is not read.
inline constexpr std::u16string_view notTextMessage = u"テキストファイルではありません。";

// Says how many bytes of a UTF-8 file were no character.
inline QString badBytesMessage(qint64 count)
{
    return QStringLiteral(u"UTF-8 の文字でないバイトが %1 個あり、\uFFFD にしました。").arg(count);
}

class TextFileReader {
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE, ShiftJis, Other };

    explicit TextFileReader(const QString& path);
    // The file as given, not yet open: a test hands in one whose reading fails.
    explicit TextFileReader(std::unique_ptr<QFile> file);
    // A text already read (standard input), decoded the same way.
    explicit TextFileReader(const QByteArray& bytes);

    // Opens the file and finds its encoding. False when it cannot be read (missing,
    // not permitted, a folder, a device or a pipe) or is no text: errorString() says
    // why, in Japanese.
    bool open();
    Encoding encoding() const { return encoding_; }
    // The encoding's name as Qt knows it, for Other ("ISO-8859-3", "EUC-JP").
    QByteArray encodingName() const { return encodingName_; }
    // Bytes of a UTF-8 file that are no character: each is read as U+FFFD.
    qint64 badUtf8Bytes() const { return badUtf8Bytes_; }

    // The next line; false at the end of the file, or when reading failed (then
    // errorString() says why).
    bool readLine(QString& line);

    QString errorString() const { return error_; }

private:
    QString whyNotOpened(const QFileInfo& info) const;
    bool findEncoding();
    bool detect();
    bool fill();
    void decode(QByteArrayView bytes);
    void finishDecoding();

    QString path_; // empty for a text in memory
    std::unique_ptr<QIODevice> device_;
    Encoding encoding_ = Encoding::Utf8;
    QByteArray encodingName_;
    qint64 badUtf8Bytes_ = 0;
    std::optional<QStringDecoder> unicode_;
    ShiftJisDecoder shiftJis_;
    QByteArray bytes_;   // the piece read last
    QString text_;       // its characters
    qsizetype pos_ = 0;  // the next character of text_ to hand out
    bool skipLineFeed_ = false; // the last line ended with CR: an LF now belongs to it
    bool atEnd_ = false;
    QString error_;
};
