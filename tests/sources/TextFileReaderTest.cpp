#include "platform/TextBox.h"
#include "sources/FileBlocks.h"
#include "sources/TextFileReader.h"
#include "support/TestText.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Reader : ::testing::Test {
    QTemporaryDir dir;

    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("t.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Every line of the file, and its encoding.
    QStringList lines(const QByteArray& bytes, TextFileReader::Encoding* encoding = nullptr)
    {
        TextFileReader reader(write(bytes));
        EXPECT_TRUE(reader.open()) << reader.errorString().toStdString();
        if (encoding)
            *encoding = reader.encoding();
        QStringList out;
        QString line;
        while (reader.readLine(line))
            out << line;
        EXPECT_TRUE(reader.errorString().isEmpty());
        return out;
    }
};

using Enc = TextFileReader::Encoding;

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

TEST_F(Reader, EncodingsAreFoundAndDecoded)
{
    const QString text = QStringLiteral(u"Ĉu vi?\r\n日本語です。");
    const QStringList expected{QStringLiteral(u"Ĉu vi?"), QStringLiteral(u"日本語です。")};
    Enc e{};
    EXPECT_EQ(lines(text.toUtf8(), &e), expected);
    EXPECT_EQ(e, Enc::Utf8);
    EXPECT_EQ(lines("\xEF\xBB\xBF" + text.toUtf8(), &e), expected); // the mark is no character
    EXPECT_EQ(e, Enc::Utf8);
    EXPECT_EQ(lines(utf16(text, QStringConverter::Utf16LE), &e), expected);
    EXPECT_EQ(e, Enc::Utf16LE);
    EXPECT_EQ(lines(utf16(text, QStringConverter::Utf16BE), &e), expected);
    EXPECT_EQ(e, Enc::Utf16BE);

    // Shift-JIS as Windows writes it: the NEC and IBM characters, the yen sign as backslash.
    QStringEncoder shiftJis("Shift_JIS");
    const QString japanese = QStringLiteral(u"①～纊\\ｱ日本語\r\ncxu vi");
    EXPECT_EQ(lines(shiftJis(japanese), &e), (QStringList{QStringLiteral(u"①～纊\\ｱ日本語"), QStringLiteral("cxu vi")}));
    EXPECT_EQ(e, Enc::ShiftJis);
}

TEST_F(Reader, BytesThatAreNoCharacterBecomeReplacementCharacters)
{
    // Shift-JIS with a broken pair (the second byte is a line end: it stays one), a lone
    // lead byte at the end, and a byte that is no character.
    EXPECT_EQ(lines(QByteArray("\x82\xA0\x82\nx\xFF\x82")),
              (QStringList{QStringLiteral(u"あ\uFFFD"), QStringLiteral(u"x\uFFFD\uFFFD")}));
    // UTF-16 with an odd byte at the end.
    EXPECT_EQ(lines(QByteArray("\xFF\xFE" "a\0b", 5)), (QStringList{QStringLiteral(u"a\uFFFD")}));
}

TEST_F(Reader, LinesEndAtCrLfLoneCrAndLoneLf)
{
    EXPECT_EQ(lines("a\r\nb\rc\nd\n\r\n\ne"),
              (QStringList{"a", "b", "c", "d", "", "", "e"}));
    EXPECT_EQ(lines("a\r\n"), QStringList{"a"});
    EXPECT_EQ(lines("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(lines(""), QStringList());
    EXPECT_EQ(lines("\n"), QStringList{""});
}

TEST_F(Reader, PiecesOfTheFileJoinWithoutSeams)
{
    // Several pieces of a megabyte: characters of two and three bytes and CR LF pairs
    // fall across every seam, in UTF-8 and in Shift-JIS.
    QString text;
    for (int i = 0; text.size() < 1'500'000; ++i)
        text += QStringLiteral(u"Ĉu vi 日本語の文 %1 ｱｲｳ\r\n").arg(i);
    const QStringList expected = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    Enc e{};
    EXPECT_EQ(lines(text.toUtf8(), &e), expected);
    EXPECT_EQ(e, Enc::Utf8);
    QString japanese = text;
    japanese.remove(u'Ĉ');
    QStringEncoder shiftJis("Shift_JIS");
    EXPECT_EQ(lines(shiftJis(japanese), &e), japanese.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    EXPECT_EQ(e, Enc::ShiftJis);
}

TEST_F(Reader, AnOverlongLineIsCutIntoLinesTheTextBoxTakes)
{
    const int n = TextBox::longestLine;
    EXPECT_EQ(lines(QByteArray(n * 2 + 3, 'a') + "\r\nb"),
              (QStringList{QString(n, u'a'), QString(n, u'a'), QStringLiteral("aaa"), QStringLiteral("b")}));
    // A file without a line end.
    EXPECT_EQ(lines(QByteArray(n + 1, 'x')).size(), 2);
    // The cut never parts a surrogate pair.
    const QString face = QStringLiteral(u"\U0001F600");
    const QStringList cut = lines((QString(n - 1, u'x') + face + QStringLiteral("y")).toUtf8());
    EXPECT_EQ(cut, (QStringList{QString(n - 1, u'x'), face + QStringLiteral("y")}));
}

// One stray byte does not garble a whole file: the evidence of all its bytes decides.
TEST_F(Reader, TheWholeFileDecidesItsEncoding)
{
    struct Row {
        const char* what;
        QByteArray bytes;
        Enc encoding;
        const char16_t* firstLine;
        qint64 badBytes;
    };
    const QString esperanto = QStringLiteral(u"Ĉu vi ŝatas ĝin? Jes, ĉiam, ĉiutage, ankaŭ hodiaŭ.\r\n");
    QStringEncoder latin3("ISO-8859-3");
    QStringEncoder eucJp("EUC-JP");
    QStringEncoder latin1("ISO-8859-1");
    const Row rows[] = {
        {"UTF-8 with one Latin-1 byte", (esperanto.repeated(3) + QStringLiteral("caf")).toUtf8() + "\xE9\r\n", Enc::Utf8,
         u"Ĉu vi ŝatas ĝin? Jes, ĉiam, ĉiutage, ankaŭ hodiaŭ.", 1},
        {"Latin-3 Esperanto", latin3(esperanto.repeated(2)), Enc::Other, u"Ĉu vi ŝatas ĝin? Jes, ĉiam, ĉiutage, ankaŭ hodiaŭ.", 0},
        {"Latin-3, one word", latin3(QStringLiteral(u"ĉu\r\n")), Enc::Other, u"ĉu", 0},
        {"EUC-JP", eucJp(QStringLiteral(u"今日は良い天気です。明日は雨が降るでしょう。エスペラントを勉強しています。\r\n")), Enc::Other,
         u"今日は良い天気です。明日は雨が降るでしょう。エスペラントを勉強しています。", 0},
        {"Latin-1", latin1(QStringLiteral(u"Le café est très bon. Où est la gare ? À bientôt.\r\n")), Enc::Other,
         u"Le café est très bon. Où est la gare ? À bientôt.", 0},
        {"short Shift-JIS", QStringEncoder("Shift_JIS")(QStringLiteral(u"日本語\r\n")), Enc::ShiftJis, u"日本語", 0},
    };
    for (const Row& r : rows) {
        TextFileReader reader(write(r.bytes));
        ASSERT_TRUE(reader.open()) << r.what;
        EXPECT_EQ(reader.encoding(), r.encoding) << r.what << " " << reader.encodingName().toStdString();
        QString line;
        EXPECT_TRUE(reader.readLine(line));
        EXPECT_EQ(line, QString::fromUtf16(r.firstLine)) << r.what;
        EXPECT_EQ(reader.badUtf8Bytes(), r.badBytes) << r.what;
    }
}

// Zero bytes or control codes: a program, an image, UTF-16 without its mark.
TEST_F(Reader, BytesThatAreNoTextAreRefused)
{
    QByteArray random;
    for (int i = 0; i < 5000; ++i)
        random += char((i * 7919 + i / 7) % 256);
    const QByteArray rows[] = {
        random,
        QByteArray("a\0b\r\n", 5),
        QStringLiteral("Saluton").toUtf8().prepend('\x01').repeated(20), // one control code in eight bytes
        QByteArray("S\0a\0l\0u\0t\0o\0n\0", 14),                       // UTF-16 without its mark
    };
    for (const QByteArray& bytes : rows) {
        TextFileReader reader(write(bytes));
        EXPECT_FALSE(reader.open()) << bytes.left(16).toHex().toStdString();
        EXPECT_EQ(reader.errorString(), QString::fromUtf16(notTextMessage.data(), qsizetype(notTextMessage.size())));
    }
    // Tabs, form feeds, escapes and the DOS end mark are text.
    TextFileReader text(write(QByteArray("a\tb\fc\x1b[0m\r\n\x1a")));
    EXPECT_TRUE(text.open()) << text.errorString().toStdString();
}

TEST_F(Reader, WhatCannotBeReadSaysWhy)
{
    TextFileReader missing(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.errorString(), QStringLiteral(u"ファイルが見つかりません。"));
    TextFileReader folder(dir.path());
    EXPECT_FALSE(folder.open());
    EXPECT_EQ(folder.errorString(), QStringLiteral(u"フォルダーです。"));
    TextFileReader device(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(device.open());
    EXPECT_EQ(device.errorString(), QStringLiteral(u"通常のファイルではありません。"));
    if (geteuid() != 0) { // the superuser reads any file
        const QString locked = write("x");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        TextFileReader notPermitted(locked);
        EXPECT_FALSE(notPermitted.open());
        EXPECT_EQ(notPermitted.errorString(), QStringLiteral(u"読み取りが許可されていません。"));
    }
}

// A file whose reading fails once so many bytes have come from it, as a disk or a
// network folder may fail in the middle of a file.
class FailingFile : public QFile {
public:
    FailingFile(const QString& path, qint64 failAfter) : QFile(path), failAfter_(failAfter) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (handedOut_ >= failAfter_) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 got = QFile::readData(data, maxSize);
        handedOut_ += std::max<qint64>(got, 0);
        return got;
    }

private:
    qint64 failAfter_;
    qint64 handedOut_ = 0;
};

TEST_F(Reader, AReadErrorPartwayEndsTheTableWithItsCauseNotAsTheFilesEnd)
{
    QByteArray text;
    for (int i = 0; text.size() < 3 * (1 << 20); ++i)
        text += "Linio " + QByteArray::number(i) + '\n';
    const QString path = write(text);
    // The encoding is found over the whole file; the reading fails after its first MiB.
    TextFileReader reader(std::make_unique<FailingFile>(path, text.size() + (1 << 20)));
    ASSERT_TRUE(reader.open()) << reader.errorString().toStdString();
    const FileBlocks blocks = maketable(reader, false);
    EXPECT_EQ(blocks.outcome, FileBlocks::Outcome::ReadFailed);
    EXPECT_EQ(blocks.error, QStringLiteral(u"読み込み中にエラーが起きました（Input/output error）。"));
    EXPECT_GT(blocks.tables.lineCount(), 1000); // it did fail partway
}

} // namespace
