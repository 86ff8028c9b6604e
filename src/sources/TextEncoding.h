#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The encoding of a whole text, found from its bytes:
// - NotText when it holds a zero byte, or control codes (other than tab, line ends,
//   form feed, escape and the DOS end-of-file mark) in more than one byte in a hundred:
//   a program, an image, UTF-16 or UTF-32 without its byte-order mark;
// - UTF-8 when it is valid UTF-8, and also when it is UTF-8 but for a few bytes (at
//   least two valid UTF-8 characters beyond ASCII for each byte that is none, or more
//   of them than of those bytes when the detector below finds UTF-8: an Esperanto text
//   with one stray Latin-1 "é"); those bytes are counted;
// - Latin-3 when it is Esperanto in Latin-3, the old Esperanto encoding: more ASCII
//   letters than other bytes, every other byte a Latin-3 character, at least half of
//   them ĉ ĝ ĥ ĵ ŝ ŭ standing inside words;
// - otherwise what the encoding detector of the uchardet library finds, when Qt decodes
//   it: EUC-JP and ISO-2022-JP, and a single-byte encoding (Latin-1, windows-1252 ...)
//   for a text of mostly ASCII letters (it takes a short Shift-JIS text for one);
// - Shift-JIS, code page 932, for everything else: Japanese users' files.
// A UTF-16 byte-order mark is seen by the caller, before any of this.
struct TextEncoding {
    enum class Kind { Utf8, ShiftJis, Named, NotText };
    Kind kind = Kind::Utf8;
    QByteArray name;         // the decoder's name for Named ("ISO-8859-3", "EUC-JP")
    qint64 badUtf8Bytes = 0; // for UTF-8: the bytes that are no character (read as U+FFFD)
};

// Looks at a text piece by piece, as it is read.
class TextEncodingDetector {
public:
    TextEncodingDetector();
    ~TextEncodingDetector();
    TextEncodingDetector(const TextEncodingDetector&) = delete;
    TextEncodingDetector& operator=(const TextEncodingDetector&) = delete;

    void feed(QByteArrayView piece);
    // After the last piece.
    TextEncoding result();

private:
    void countUtf8(unsigned char byte);
    void countLatin3(QByteArrayView piece);
    bool isEsperantoInLatin3() const;

    struct Detector;
    std::unique_ptr<Detector> detector_;
    qint64 bytes_ = 0;
    qint64 zeros_ = 0;
    qint64 controls_ = 0;
    // UTF-8: characters beyond ASCII, bytes that are none, and the sequence under way.
    qint64 utf8Characters_ = 0;
    qint64 badUtf8_ = 0;
    int utf8Expected_ = 0;
    int utf8Seen_ = 0;
    // Latin-3: ASCII letters, bytes above 0x7F, bytes no Latin-3 character, and the
    // Esperanto letters, those inside words apart.
    qint64 asciiLetters_ = 0;
    qint64 high_ = 0;
    qint64 notLatin3_ = 0;
    qint64 esperantoLetters_ = 0;
    qint64 esperantoInWords_ = 0;
    unsigned char before_ = 0;  // the byte before the piece under way
    bool pendingLetter_ = false; // the last byte was an Esperanto letter with no letter before it
};
