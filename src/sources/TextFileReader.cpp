#include "sources/TextFileReader.h"

#include "platform/TextBox.h"
#include "sources/TextEncoding.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// How much is read at a time.
constexpr qint64 pieceSize = 1 << 20;

bool startsWith(const QByteArray& bytes, const char* mark)
{
    return bytes.startsWith(QByteArrayView(mark, 2));
}

} // namespace

// Why the file could not be opened, in Japanese: it has gone, it may not be read, or
// the system's own words.
QString TextFileReader::whyNotOpened(const QFileInfo& info) const
{
    if (!path_.isEmpty() && !info.exists())
        return QStringLiteral(u"ファイルが見つかりません。");
    if (!path_.isEmpty() && !info.isReadable())
        return QStringLiteral(u"読み取りが許可されていません。");
    return QStringLiteral(u"開けません（%1）。").arg(device_->errorString());
}

TextFileReader::TextFileReader(const QString& path) : TextFileReader(std::make_unique<QFile>(path)) {}

TextFileReader::TextFileReader(std::unique_ptr<QFile> file) : path_(file->fileName()), device_(std::move(file)) {}

TextFileReader::TextFileReader(const QByteArray& bytes) : device_(std::make_unique<QBuffer>())
{
    static_cast<QBuffer*>(device_.get())->setData(bytes);
}

bool TextFileReader::open()
{
    const QFileInfo info(path_);
    if (!path_.isEmpty() && info.exists() && !info.isFile()) {
        // A folder, a device or a pipe: opening a pipe would wait for a writer.
        error_ = info.isDir() ? QStringLiteral(u"フォルダーです。") : QStringLiteral(u"通常のファイルではありません。");
        return false;
    }
    if (!device_->open(QIODevice::ReadOnly)) {
        error_ = whyNotOpened(info);
        return false;
    }
    return findEncoding();
}

bool TextFileReader::findEncoding()
{
    const QByteArray head = device_->peek(2);
    if (startsWith(head, "\xFF\xFE")) {
        encoding_ = Encoding::Utf16LE;
        unicode_.emplace(QStringConverter::Utf16LE);
    } else if (startsWith(head, "\xFE\xFF")) {
        encoding_ = Encoding::Utf16BE;
        unicode_.emplace(QStringConverter::Utf16BE);
    } else if (!detect()) {
        return false;
    }
    return true;
}

// One pass over the whole file; then back to its start.
bool TextFileReader::detect()
{
    TextEncodingDetector detector;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    qint64 got = 0;
    while ((got = device_->read(piece.data(), pieceSize)) > 0)
        detector.feed(QByteArrayView(piece).first(got));
    if (got < 0 || !device_->seek(0)) {
        error_ = QStringLiteral(u"読み込み中にエラーが起きました（%1）。").arg(device_->errorString());
        return false;
    }
    const TextEncoding found = detector.result();
    switch (found.kind) {
    case TextEncoding::Kind::NotText:
        error_ = QString::fromUtf16(notTextMessage.data(), qsizetype(notTextMessage.size()));
        return false;
    case TextEncoding::Kind::Utf8:
        encoding_ = Encoding::Utf8;
        badUtf8Bytes_ = found.badUtf8Bytes;
        unicode_.emplace(QStringConverter::Utf8);
        break;
    case TextEncoding::Kind::Named:
        encoding_ = Encoding::Other;
        encodingName_ = found.name;
        unicode_.emplace(found.name.constData());
        break;
    case TextEncoding::Kind::ShiftJis:
        encoding_ = Encoding::ShiftJis;
        break;
    }
    return true;
}

void TextFileReader::decode(QByteArrayView bytes)
{
    if (unicode_)
        text_.append(unicode_->decode(bytes));
    else
        shiftJis_.decode(bytes, text_);
}

// What the decoder still holds at the end: half a character.
void TextFileReader::finishDecoding()
{
    if (!unicode_) {
        shiftJis_.finish(text_);
        return;
    }
    const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
    if (utf16 && device_->size() % 2 != 0)
        text_.append(QChar(u'\uFFFD'));
}

// Reads and decodes the next piece; false at the end of the file.
bool TextFileReader::fill()
{
    text_.clear();
    pos_ = 0;
    if (atEnd_)
        return false;
    bytes_.resize(pieceSize);
    const qint64 got = device_->read(bytes_.data(), pieceSize);
    if (got < 0) {
        error_ = QStringLiteral(u"読み込み中にエラーが起きました（%1）。").arg(device_->errorString());
        atEnd_ = true;
        return false;
    }
    bytes_.resize(got);
    decode(bytes_);
    if (got < pieceSize || device_->atEnd()) {
        atEnd_ = true;
        finishDecoding();
    }
    return !text_.isEmpty() || !atEnd_;
}

// The line is written over the caller's text, which keeps its room from one line to
// the next.
bool TextFileReader::readLine(QString& line)
{
    line.truncate(0);
    for (;;) {
        if (pos_ >= text_.size() && !fill())
            return !line.isEmpty();
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (pos_ < text_.size() && text_.at(pos_) == u'\n') {
                ++pos_;
                continue;
            }
        }
        const QChar* chars = text_.constData();
        qsizetype end = pos_;
        const qsizetype room = TextBox::longestLine - line.size();
        const qsizetype last = std::min(text_.size(), pos_ + room);
        while (end < last && chars[end] != u'\r' && chars[end] != u'\n')
            ++end;
        if (end < text_.size() && end < last) {
            line.append(QStringView(chars + pos_, end - pos_));
            skipLineFeed_ = chars[end] == u'\r';
            pos_ = end + 1;
            return true;
        }
        if (end == last && last < text_.size()) {
            // The line is as long as a line may be: it ends here, never inside a surrogate pair.
            if (end > pos_ && chars[end - 1].isHighSurrogate())
                --end;
            line.append(QStringView(chars + pos_, end - pos_));
            pos_ = end;
            return true;
        }
        line.append(QStringView(chars + pos_, end - pos_));
        pos_ = end;
    }
}
