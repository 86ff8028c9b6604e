#include "sources/TextEncoding.h"

#include <QStringDecoder>

#include <uchardet/uchardet.h>

namespace {

// Bytes that plain text holds: tab, LF, VT, FF, CR, the DOS end-of-file mark (1A) and
// escape (1B, which ISO-2022-JP uses).
bool isTextControl(unsigned char byte)
{
    return byte == 0x09 || byte == 0x0A || byte == 0x0B || byte == 0x0C || byte == 0x0D || byte == 0x1A || byte == 0x1B;
}

bool isControl(unsigned char byte)
{
    return (byte < 0x20 && !isTextControl(byte)) || byte == 0x7F;
}

bool isAsciiLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// ĉ ĝ ĥ ĵ ŝ ŭ and their capitals in ISO 8859-3.
bool isEsperantoLetter(unsigned char byte)
{
    switch (byte) {
    case 0xA6: case 0xAC: case 0xB6: case 0xBC: case 0xC6: case 0xD8:
    case 0xDD: case 0xDE: case 0xE6: case 0xF8: case 0xFD: case 0xFE:
        return true;
    default:
        return false;
    }
}

// The bytes to which ISO 8859-3 gives no character.
bool isNotLatin3(unsigned char byte)
{
    return byte == 0xA5 || byte == 0xAE || byte == 0xBE || byte == 0xC3 || byte == 0xD0 || byte == 0xE3 || byte == 0xF0;
}

// The length of the UTF-8 sequence that the byte begins; 0 when it begins none.
int sequenceLength(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 0;
}

// The encodings of the detector's answers that are taken as they stand: the Japanese
// ones. A single-byte encoding (Latin-1, windows-1252, KOI8-R ...) is taken only for a
// text that is mostly ASCII letters: the detector gives one for a short Shift-JIS text
// ("日本語" as windows-1252). Any other answer, and none, is Shift-JIS.
bool isJapanese(const QByteArray& name)
{
    return name == "EUC-JP" || name == "ISO-2022-JP";
}

bool isSingleByte(const QByteArray& name)
{
    for (const char* family : {"ISO-8859-", "WINDOWS-125", "KOI8", "IBM8", "MAC-", "TIS-620", "VISCII"}) {
        if (name.startsWith(family))
            return true;
    }
    return false;
}

} // namespace

struct TextEncodingDetector::Detector {
    uchardet_t handle = uchardet_new();
    ~Detector() { uchardet_delete(handle); }
};

TextEncodingDetector::TextEncodingDetector() : detector_(std::make_unique<Detector>()) {}

TextEncodingDetector::~TextEncodingDetector() = default;

void TextEncodingDetector::feed(QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    bytes_ += piece.size();
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            ++zeros_;
        else if (isControl(byte))
            ++controls_;
        countUtf8(byte);
    }
    countLatin3(piece);
    if (detector_->handle)
        uchardet_handle_data(detector_->handle, piece.data(), std::size_t(piece.size()));
}

// A byte that breaks a sequence is one bad byte for the bytes before it, and is then
// looked at again as a byte of its own.
void TextEncodingDetector::countUtf8(unsigned char byte)
{
    if (utf8Expected_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            if (++utf8Seen_ == utf8Expected_) {
                ++utf8Characters_;
                utf8Expected_ = 0;
            }
            return;
        }
        ++badUtf8_;
        utf8Expected_ = 0;
    }
    if (byte < 0x80)
        return;
    const int length = sequenceLength(byte);
    if (length == 0) {
        ++badUtf8_;
        return;
    }
    utf8Expected_ = length;
    utf8Seen_ = 1;
}

void TextEncodingDetector::countLatin3(QByteArrayView piece)
{
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (pendingLetter_ && (isAsciiLetter(byte) || isEsperantoLetter(byte)))
            ++esperantoInWords_;
        pendingLetter_ = false;
        if (isAsciiLetter(byte)) {
            ++asciiLetters_;
        } else if (byte >= 0x80) {
            ++high_;
            if (isNotLatin3(byte))
                ++notLatin3_;
            if (isEsperantoLetter(byte)) {
                ++esperantoLetters_;
                if (isAsciiLetter(before_) || isEsperantoLetter(before_))
                    ++esperantoInWords_;
                else
                    pendingLetter_ = true;
            }
        }
        before_ = byte;
    }
}

bool TextEncodingDetector::isEsperantoInLatin3() const
{
    return esperantoLetters_ > 0 && notLatin3_ == 0 && esperantoLetters_ * 2 >= high_
           && esperantoInWords_ * 10 >= esperantoLetters_ * 9 && asciiLetters_ >= high_;
}

TextEncoding TextEncodingDetector::result()
{
    if (utf8Expected_ > 0) {
        ++badUtf8_; // a sequence cut off by the end
        utf8Expected_ = 0;
    }
    if (zeros_ > 0 || controls_ * 100 > bytes_)
        return {TextEncoding::Kind::NotText, {}, 0};
    if (badUtf8_ == 0 || utf8Characters_ >= badUtf8_ * 2)
        return {TextEncoding::Kind::Utf8, {}, badUtf8_};
    if (isEsperantoInLatin3())
        return {TextEncoding::Kind::Named, QByteArrayLiteral("ISO-8859-3"), 0};
    QByteArray name;
    if (detector_->handle) {
        uchardet_data_end(detector_->handle);
        name = QByteArray(uchardet_get_charset(detector_->handle));
    }
    if (name == "UTF-8" && utf8Characters_ > badUtf8_)
        return {TextEncoding::Kind::Utf8, {}, badUtf8_};
    const bool taken = isJapanese(name) || (isSingleByte(name) && asciiLetters_ >= high_ * 4);
    if (taken && QStringDecoder(name.constData()).isValid())
        return {TextEncoding::Kind::Named, name, 0};
    return {TextEncoding::Kind::ShiftJis, {}, 0};
}
