// Arbitrary bytes as the text sources meet them: as a text file read into blocks (or
// refused as no text), as
// the clipboard's 8-bit text and as its Unicode text. The first byte chooses where
// the Shift-JIS decoder is fed the bytes in two pieces, which must give the same
// text as one piece; the file's blocks must each hold lines and end where its lines do.

#include "FuzzText.h"

#include "base/UnicodeLetters.h"
#include "sources/FileBlocks.h"
#include "sources/Latin3Letters.h"
#include "sources/ShiftJisDecoder.h"
#include "sources/TextFileReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readAsFile(const QByteArray& bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.txt"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    TextFileReader reader(path);
    if (!reader.open()) {
        // Only bytes that are no text are refused.
        check(reader.errorString() == QString::fromUtf16(notTextMessage.data(), qsizetype(notTextMessage.size())));
        return;
    }
    const FileBlocks blocks = maketable(reader, bytes.size() % 2 == 0);
    const QList<int>& ends = blocks.tables.blockTable;
    for (qsizetype i = 1; i < ends.size(); ++i)
        check(ends.at(i) > ends.at(i - 1) && ends.at(i) <= blocks.tables.lineCount());
    if (blocks.outcome == FileBlocks::Outcome::Built)
        check(ends.last() == blocks.tables.lineCount());
}

void decodeInPieces(const QByteArray& bytes, qsizetype cut)
{
    QString whole;
    ShiftJisDecoder one;
    one.decode(bytes, whole);
    one.finish(whole);
    QString pieced;
    ShiftJisDecoder two;
    two.decode(QByteArrayView(bytes).first(cut), pieced);
    two.decode(QByteArrayView(bytes).sliced(cut), pieced);
    two.finish(pieced);
    check(whole == pieced);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    decodeInPieces(bytes, bytes.isEmpty() ? 0 : data[0] % bytes.size());
    readAsFile(bytes);
    (void)latin3ToNotation(bytes);
    bool changed = false;
    const QString text = fuzzText(data + 1, size - 1);
    const QString converted = lettersToNotation(text, unicodeLetters::Rows::All, &changed);
    check(changed || converted == text);
    return 0;
}
