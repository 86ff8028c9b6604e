#include "sources/TextFileReader.h"

#include "platform/TextBox.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// How much is read at a time.
constexpr qint64 pieceSize = 1 << 20;

bool startsWith(const QByteArray& bytes, const char* mark)
{
    return bytes.startsWith(QByteArrayView(mark, 2));
}

// How many bytes at the end of the piece begin a UTF-8 sequence that goes on in the
// next piece.
qsizetype unfinishedUtf8(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

TextFileReader::TextFileReader(const QString& path) : TextFileReader(std::make_unique<QFile>(path)) {}

TextFileReader::TextFileReader(std::unique_ptr<QFile> file) : file_(std::move(file)) {}

bool TextFileReader::open()
{
    const QFileInfo info(file_->fileName());
    if (info.exists() && !info.isFile()) {
        // A folder, a device or a pipe: opening a pipe would wait for a writer.
        error_ = info.isDir() ? QStringLiteral("Is a folder") : QStringLiteral("Not a regular file");
        return false;
    }
    if (!file_->open(QIODevice::ReadOnly)) {
        error_ = file_->errorString();
        return false;
    }
    return findEncoding();
}

bool TextFileReader::findEncoding()
{
    const QByteArray head = file_->peek(2);
    if (startsWith(head, "\xFF\xFE"))
        encoding_ = Encoding::Utf16LE;
    else if (startsWith(head, "\xFE\xFF"))
        encoding_ = Encoding::Utf16BE;
    else
        encoding_ = isUtf8() ? Encoding::Utf8 : Encoding::ShiftJis;
    if (!error_.isEmpty())
        return false;
    if (encoding_ == Encoding::Utf16LE)
        unicode_.emplace(QStringConverter::Utf16LE);
    else if (encoding_ == Encoding::Utf16BE)
        unicode_.emplace(QStringConverter::Utf16BE);
    else if (encoding_ == Encoding::Utf8)
        unicode_.emplace(QStringConverter::Utf8);
    return true;
}

// One pass over the whole file; then back to its start.
bool TextFileReader::isUtf8()
{
    QByteArray carried;
    bool valid = true;
    while (valid) {
        QByteArray piece = file_->read(pieceSize);
        if (piece.isEmpty())
            break;
        piece.prepend(carried);
        const qsizetype open = file_->atEnd() ? 0 : unfinishedUtf8(piece);
        carried = piece.right(open);
        valid = QByteArrayView(piece).first(piece.size() - open).isValidUtf8();
    }
    if (file_->error() != QFileDevice::NoError)
        error_ = file_->errorString();
    else if (!file_->seek(0))
        error_ = file_->errorString();
    return valid && carried.isEmpty();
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
    const bool utf16 = encoding_ != Encoding::Utf8;
    if (utf16 && file_->size() % 2 != 0)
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
    const qint64 got = file_->read(bytes_.data(), pieceSize);
    if (got < 0) {
        error_ = file_->errorString();
        atEnd_ = true;
        return false;
    }
    bytes_.resize(got);
    decode(bytes_);
    if (got < pieceSize || file_->atEnd()) {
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
