/*
 * Tests opening a text file in blocks. openFile reads the file into FileTables, whose lines add a
 * continuation marker after each block and an end marker after the last, and whose blockTable
 * holds each block's first line followed by the total line count. The text box then shows one
 * block, and the caption names the file with the block's number and the count. readN_Click,
 * FLbango_Click, continueOrNextBlock and readOrNextBlock move between blocks, while kugiri_Click
 * stores the dash-splitting choice, which takes effect only at the next open. The remaining tests
 * cover refused files, the chooser, Shift-JIS and UTF-16, and numberValue.
 */
#include "base/Ini.h"
#include "sources/FileBlocks.h"
#include "sources/TextFile.h"
#include "sources/TextFileReader.h"
#include "support/Fakes.h"
#include "support/TestText.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These are the expected marker texts: esperantoMarker or japaneseMarker ends a block that has a
// successor, endMarker (led by a line break) ends the last block, and endOfData is what the box
// shows once the blocks have run out.
const QString crlf = QStringLiteral("\r\n");
const QString esperantoMarker = QStringLiteral("  daurigota");
const QString japaneseMarker = QStringLiteral(u"\u3000* つづく *\u3000");
const QString endMarker = QStringLiteral(u"\r\n    * データ終わり\u3000*");
const QString endOfData = QStringLiteral(u"* データ終わり\u3000*");

// An Esperanto line of 98 characters (100 with its line break), numbered.
QString esperantoLine(int i)
{
    // A four-digit zero-padded number and a space make 5 characters, then 93 more, for 98; with
    // CRLF each line adds 100 to a block's size.
    return QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0'))
           + QStringLiteral("Mi legas la libron kaj vi auxskultas. ").repeated(3).left(93);
}

// The fixture gives every test a fresh fake world, st as an alias of its state, and a temporary
// folder for the files it writes.
struct TextFiles : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString writeLines(const QString& name, const QStringList& lines)
    {
        // Every line, the last one too, ends in CRLF, and the whole text is written as UTF-8.
        return write(name, (lines.join(crlf) + crlf).toUtf8());
    }
    // 500 lines of 100 characters each: 50,000 characters.
    QStringList fiftyThousand()
    {
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << esperantoLine(i);
        return lines;
    }
    QString caption() const { return w.view.caption; }
};

TEST_F(TextFiles, AFileOfFiftyThousandCharactersMakesThreeBlocks)
{
    const QStringList lines = fiftyThousand();
    const QString path = writeLines(QStringLiteral("libro.txt"), lines);
    ASSERT_TRUE(openFile(w.ctx, path));
    EXPECT_EQ(st.blockCount, 3);
    EXPECT_EQ(st.blockIndex, 0);
    // A block ends with the line that takes it past 20,000: 201 lines, then the marker.
    const FileTables& table = w.ctx.files.tables;
    EXPECT_EQ(table.blockTable, (QList<int>{0, 202, 404, 503}));
    ASSERT_EQ(table.lineCount(), 503);
    EXPECT_EQ(table.line(0), lines.at(0));
    EXPECT_EQ(table.line(200), lines.at(200));
    EXPECT_EQ(table.line(201), esperantoMarker);
    EXPECT_EQ(table.line(202), lines.at(201));
    EXPECT_EQ(table.line(403), esperantoMarker);
    EXPECT_EQ(table.line(502), endMarker);
    // The first block stands with an empty line before its marker and nothing after it.
    EXPECT_EQ(w.textBox.content, lines.mid(0, 201).join(crlf) + crlf + crlf + esperantoMarker);
    // The caption is the program title, then the path, then the block number and count in
    // parentheses.
    EXPECT_EQ(caption(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) ") + path + QStringLiteral(" ( 1 / 3 )"));
    EXPECT_EQ(st.filePath, path);
    // Opening a file stops the character.
    EXPECT_TRUE(w.character.calls.contains(QStringLiteral("stop")));

    // Later blocks end with their marker followed by CRLF, unlike the first block's empty line
    // before the marker.
    readN_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, lines.mid(201, 201).join(crlf) + crlf + esperantoMarker + crlf);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 2 / 3 )")));
    readN_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, lines.mid(402).join(crlf) + crlf + endMarker + crlf);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 3 / 3 )")));
    // After the last block the end of data once, then nothing more.
    readN_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, endOfData);
    readN_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, endOfData);
    // blockIndex rests at 3, one past the last block, while the end of data is shown.
    EXPECT_EQ(st.blockIndex, 3);
}

TEST_F(TextFiles, ShortFilesShowNoMarkerAndJapaneseBlocksEndInJapanese)
{
    // A file shorter than a block gets no marker; both its lines, the empty one too, are shown
    // with CRLF.
    ASSERT_TRUE(openFile(w.ctx, writeLines(QStringLiteral("short.txt"), {QStringLiteral("Saluton!"), QString()})));
    EXPECT_EQ(w.textBox.content, QStringLiteral("Saluton!\r\n\r\n"));
    EXPECT_EQ(st.blockCount, 1);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 1 / 1 )")));

    // In these 250 lines, which take two blocks, one Japanese line in the first block makes its
    // closing marker the Japanese one, while the last table line is still endMarker.
    QStringList lines = fiftyThousand().mid(0, 250);
    lines[10] = QStringLiteral(u"日本語の文です。");
    ASSERT_TRUE(openFile(w.ctx, writeLines(QStringLiteral("ja.txt"), lines)));
    EXPECT_TRUE(w.textBox.content.endsWith(crlf + japaneseMarker));
    const FileTables& table = w.ctx.files.tables;
    EXPECT_EQ(table.line(table.lineCount() - 1), endMarker);

    // An empty file is one empty block.
    ASSERT_TRUE(openFile(w.ctx, write(QStringLiteral("empty.txt"), QByteArray())));
    EXPECT_EQ(w.textBox.content, QString());
    EXPECT_EQ(st.blockCount, 1);
}

TEST_F(TextFiles, DashLinesEndBlocksOnlyWhenSplittingIsOn)
{
    // With splitting on, the line with nine hyphens inside text ends the first block and the line
    // of eight hyphens does not, which gives two blocks.
    const QStringList lines{QStringLiteral("unu"), QStringLiteral("abc---------def"), QStringLiteral("du"),
                            QStringLiteral("--------"), QStringLiteral("tri")};
    const QString path = writeLines(QStringLiteral("dash.txt"), lines);
    ASSERT_TRUE(openFile(w.ctx, path));
    EXPECT_EQ(st.blockCount, 1);

    kugiri_Click(w.ctx, 1);
    // The choice is stored at once under 区切 as " 1", but fileSplitOnDashes, the value the open
    // file was split with, changes only at the next open.
    EXPECT_EQ(w.settings.values.value(QStringLiteral(u"区切")), QStringLiteral(" 1"));
    EXPECT_EQ(w.ctx.files.fileSplitOnDashes, 0); // in force from the next opening
    ASSERT_TRUE(openFile(w.ctx, path));
    EXPECT_EQ(w.ctx.files.fileSplitOnDashes, 1);
    EXPECT_EQ(st.blockCount, 2); // eight hyphens do not split
    EXPECT_EQ(w.textBox.content, QStringLiteral("unu\r\nabc---------def\r\n\r\n") + esperantoMarker);
    kugiri_Click(w.ctx, 0);
    // Choosing 0 turns splitting off in the state.
    EXPECT_EQ(st.splitOnDashes, 0);
}

TEST_F(TextFiles, BlockByNumberTakesFullWidthDigits)
{
    ASSERT_TRUE(openFile(w.ctx, writeLines(QStringLiteral("libro.txt"), fiftyThousand())));
    // Full-width digits are accepted, so ２ shows block index 1.
    w.dialogs.inputs = {QStringLiteral(u"２")};
    FLbango_Click(w.ctx);
    // The question names the current block count and the block shown before the answer.
    EXPECT_EQ(w.dialogs.questions.value(0),
              QStringLiteral(u"現在 3個に区切った 1番目を表示しています。何番目を表示しますか？"));
    EXPECT_EQ(st.blockIndex, 1);
    EXPECT_TRUE(w.textBox.content.startsWith(esperantoLine(201)));
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 2 / 3 )")));

    struct Answer {
        const char16_t* text;
        int blockIndex; // -1: refused
    };
    // Surrounding spaces, full-width digits, a fraction cut to its whole part and trailing letters
    // after the digits are accepted; 0, a number past the count, a negative, a fraction below 1,
    // words, 1e9 and 3.2 are refused.
    const Answer answers[] = {
        {u"3", 2}, {u" ３ ", 2}, {u"2.5", 1}, {u"1.5", 1}, {u"3abc", 2}, {u"0", -1}, {u"4", -1},
        {u"-1", -1}, {u"0.3", -1}, {u"abc", -1}, {u"1e9", -1}, {u"3.2", -1},
    };
    for (const Answer& a : answers) {
        // blockIndex is reset to 0 before each answer, so a refused answer can be seen leaving it
        // there.
        st.blockIndex = 0;
        w.dialogs.messages.clear();
        w.dialogs.inputs = {s(a.text)};
        FLbango_Click(w.ctx);
        if (a.blockIndex < 0) {
            EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"番号が正しくありません")}) << u8(s(a.text));
            EXPECT_EQ(st.blockIndex, 0) << u8(s(a.text));
        } else {
            EXPECT_TRUE(w.dialogs.messages.isEmpty()) << u8(s(a.text));
            EXPECT_EQ(st.blockIndex, a.blockIndex) << u8(s(a.text));
        }
    }
    // Cancel does nothing; without a file the command asks nothing.
    w.dialogs.questions.clear();
    w.dialogs.inputs.clear();
    FLbango_Click(w.ctx);
    // Cancel still counts as one question asked.
    EXPECT_EQ(w.dialogs.questions.size(), 1);
    // Without filePath the command asks nothing.
    st.filePath.clear();
    FLbango_Click(w.ctx);
    EXPECT_EQ(w.dialogs.questions.size(), 1);
}

TEST_F(TextFiles, AFileThatCannotBeOpenedLeavesTheTextAndTheFileShownBefore)
{
    const QString first = writeLines(QStringLiteral("libro.txt"), fiftyThousand());
    ASSERT_TRUE(openFile(w.ctx, first));
    readN_Click(w.ctx);
    const QString shown = w.textBox.content;
    const QString missing = dir.filePath(QStringLiteral(u"ne ekzistas.txt"));
    // The failed open shows one message, the reason then | then the path, and the earlier file's
    // text, filePath and caption all stay.
    EXPECT_FALSE(openFile(w.ctx, missing));
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages.at(0).endsWith(QStringLiteral("|") + missing));
    EXPECT_GT(w.dialogs.messages.at(0).size(), missing.size() + 1); // the reason comes first
    EXPECT_EQ(w.textBox.content, shown);
    EXPECT_EQ(st.filePath, first);
    EXPECT_TRUE(caption().endsWith(first + QStringLiteral(" ( 2 / 3 )")));
    readN_Click(w.ctx); // the old file goes on
    EXPECT_TRUE(w.textBox.content.endsWith(endMarker + crlf));

    // A folder is refused with its own reason, in the same reason|path form.
    EXPECT_FALSE(openFile(w.ctx, dir.path()));
    EXPECT_EQ(w.dialogs.messages.value(1), QStringLiteral(u"フォルダーです。|") + dir.path());
}

TEST_F(TextFiles, ManyBlocksAndLinesOpenAndAnyBlockIsShownByNumber)
{
    // 350 blocks: 349 ending at dash lines, then the last line and the end of data.
    kugiri_Click(w.ctx, 1);
    QByteArray dashes;
    for (int i = 1; i < 350; ++i)
        dashes += "bloko " + QByteArray::number(i) + " ---------\r\n";
    dashes += "bloko 350\r\n";
    ASSERT_TRUE(openFile(w.ctx, write(QStringLiteral("blocks.txt"), dashes)));
    EXPECT_EQ(st.blockCount, 350);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 1 / 350 )")));
    w.dialogs.inputs << QStringLiteral("349");
    FLbango_Click(w.ctx);
    // Block 349 ends with the continuation marker, and block 350 ends with the end marker.
    EXPECT_EQ(w.textBox.content, QStringLiteral("bloko 349 ---------\r\n") + esperantoMarker + crlf);
    w.dialogs.inputs << QStringLiteral("350");
    FLbango_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, QStringLiteral("bloko 350\r\n") + endMarker + crlf);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 350 / 350 )")));

    // 120,000 lines of 100 characters: 597 blocks of 201 lines, and the last three.
    kugiri_Click(w.ctx, 0);
    QStringList lines;
    for (int i = 0; i < 120000; ++i)
        lines << esperantoLine(i % 10000);
    ASSERT_TRUE(openFile(w.ctx, writeLines(QStringLiteral("lines.txt"), lines)));
    // At 201 lines per block, 597 full blocks take 119,997 lines and the 3 left over make block
    // 598; each block adds one marker line.
    EXPECT_EQ(st.blockCount, 598);
    EXPECT_EQ(w.ctx.files.tables.lineCount(), 120000 + 598);
    w.dialogs.inputs << QStringLiteral(u"５９８");
    FLbango_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, lines.mid(597 * 201).join(crlf) + crlf + endMarker + crlf);
    EXPECT_EQ(w.dialogs.messages, QStringList());
}

TEST_F(TextFiles, ContinueAndReadGoOnIntoTheNextBlockOnlyWhenSetToAndNotPastTheLast)
{
    const QString path = writeLines(QStringLiteral("libro.txt"), fiftyThousand());
    // With askTopAtEnd = 1, Read at the end of the last block asks about moving the caret to the
    // top, as checked below.
    st.askTopAtEnd = 1;
    const QString ended = QStringLiteral(u"終わりです");
    // Continue until something other than reading happens; the presses it took.
    const auto continueToEnd = [&] {
        int presses = 0;
        const int block = st.blockIndex;
        const qsizetype said = w.dialogs.messages.size() + w.dialogs.questions.size();
        // The cap of 100 presses ends the loop if the reading never leaves the block and nothing
        // is said.
        while (presses < 100 && st.blockIndex == block && w.dialogs.messages.size() + w.dialogs.questions.size() == said) {
            continueOrNextBlock(w.ctx);
            ++presses;
        }
        return presses;
    };
    // spoke reports whether any recorded character call contains the given text, such as a line's
    // number.
    const auto spoke = [&](const char* text) {
        return !w.character.calls.filter(QLatin1StringView(text)).isEmpty();
    };

    // Off, as at a first start: the block ends the reading, as it always has.
    ASSERT_TRUE(openFile(w.ctx, path));
    continueToEnd();
    EXPECT_EQ(w.dialogs.messages, QStringList{ended});
    EXPECT_EQ(st.blockIndex, 0);
    EXPECT_FALSE(spoke("0201 "));

    // On: Continue at the end of block 1 shows block 2 and reads its first chunk.
    st.nextBlockAtEnd = 1;
    ASSERT_TRUE(openFile(w.ctx, path));
    w.dialogs.messages.clear();
    w.dialogs.questions.clear();
    w.character.calls.clear();
    continueToEnd();
    EXPECT_EQ(st.blockIndex, 1);
    EXPECT_TRUE(caption().endsWith(QStringLiteral(" ( 2 / 3 )")));
    EXPECT_TRUE(spoke("0200 "));
    EXPECT_TRUE(spoke("0201 "));
    EXPECT_FALSE(spoke("0230 ")); // the first chunk of block 2 only
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    // Read with the caret at the end of block 2: block 3, read, with no question.
    w.textBox.setSelection(w.textBox.length(), 0);
    readOrNextBlock(w.ctx);
    EXPECT_EQ(st.blockIndex, 2);
    EXPECT_TRUE(spoke("0402 "));
    EXPECT_TRUE(w.dialogs.questions.isEmpty());
    // The last block ends the reading as before: "終わりです", and Read at its end asks.
    continueToEnd();
    EXPECT_EQ(st.blockIndex, 2);
    EXPECT_EQ(w.dialogs.messages, QStringList{ended});
    // A No answer keeps the caret and the block where they were.
    w.dialogs.answers << false;
    w.textBox.setSelection(w.textBox.length(), 0);
    readOrNextBlock(w.ctx);
    EXPECT_EQ(w.dialogs.questions.last(), QStringLiteral(u"カーソルを先頭に移動しますか？"));
    EXPECT_EQ(st.blockIndex, 2);

    // A block shown from the menu starts unread: Continue reads it, not the next one.
    w.dialogs.inputs << QStringLiteral("1");
    FLbango_Click(w.ctx);
    continueOrNextBlock(w.ctx);
    // After FLbango_Click, Continue reads block 1 itself and does not move on.
    EXPECT_EQ(st.blockIndex, 0);
}

TEST_F(TextFiles, AFileOfMoreThanAGibibyteIsNotOpenedAndTheProgramGoesOn)
{
    w.textBox.setText(QStringLiteral("mia teksto"));
    // Refused before it is read (a sparse file: no disk is used).
    QFile huge(dir.filePath(QStringLiteral("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize makes the file one byte past fileBlocks::largestFile, so only its size is over the
    // limit.
    ASSERT_TRUE(huge.resize(fileBlocks::largestFile + 1));
    huge.close();
    EXPECT_FALSE(openFile(w.ctx, huge.fileName()));
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"データが多すぎます。")});
    EXPECT_EQ(w.textBox.content, QStringLiteral("mia teksto"));
    EXPECT_EQ(st.filePath, QString());
    // The fake's exitCode is expected to stay -1, matching the test's claim that the program goes
    // on.
    EXPECT_EQ(w.events.exitCode, -1);
}

// A file that is no text is refused with a message, the text shown stays; one with a few
// bytes that are no UTF-8 opens, and a message says how many there were.
TEST_F(TextFiles, BinaryFilesAreRefusedAndStrayBytesCounted)
{
    w.textBox.setText(QStringLiteral("mia teksto"));
    QByteArray binary;
    // 7919 is odd, so the pattern runs through every byte value, zero included, which is enough
    // for the reader to refuse the file as not text.
    for (int i = 0; i < 200000; ++i)
        binary += char((i * 7919) % 256);
    const QString path = write(QStringLiteral("bin.txt"), binary);
    EXPECT_FALSE(openFile(w.ctx, path));
    // The refusal reads notTextMessage|path, and the box and filePath keep what they had before.
    EXPECT_EQ(w.dialogs.messages.value(0), QString::fromUtf16(notTextMessage.data(), qsizetype(notTextMessage.size())) + u'|' + path);
    EXPECT_EQ(w.textBox.content, QStringLiteral("mia teksto"));
    EXPECT_EQ(st.filePath, QString());

    const QByteArray stray = QStringLiteral(u"Ĉu vi ŝatas ĝin?\r\nJes, ĉiam.\r\n").toUtf8() + "caf\xE9 \xFF\r\n"; // 4 letters, 2 bytes
    ASSERT_TRUE(openFile(w.ctx, write(QStringLiteral("stray.txt"), stray)));
    // Each stray byte shows as U+FFFD, and the second message counts them through
    // badBytesMessage(2).
    EXPECT_TRUE(w.textBox.content.startsWith(QStringLiteral(u"Ĉu vi ŝatas ĝin?\r\nJes, ĉiam.\r\ncaf\uFFFD \uFFFD\r\n")));
    EXPECT_EQ(w.dialogs.messages.value(1), badBytesMessage(2));
}

TEST_F(TextFiles, TheChooserOpensTheChosenFileAndCancelChangesNothing)
{
    // The fake chooser answers with the path in inputs; when inputs is empty it answers nothing,
    // which stands for Cancel.
    st.lastFolder = dir.filePath(QStringLiteral("x.txt"));
    const QString path = writeLines(QStringLiteral("a.txt"), {QStringLiteral("Saluton")});
    w.dialogs.inputs = {path};
    // stopFlag is set to 0 first, so the test can see hiraku_Click set it to 1.
    st.stopFlag = 0;
    hiraku_Click(w.ctx);
    EXPECT_EQ(st.stopFlag, 1);
    EXPECT_EQ(w.textBox.content, QStringLiteral("Saluton\r\n"));
    EXPECT_EQ(st.filePath, path);

    w.textBox.setText(QStringLiteral("kept"));
    hiraku_Click(w.ctx); // cancelled: the chooser answers nothing
    EXPECT_EQ(w.textBox.content, QStringLiteral("kept"));
    EXPECT_EQ(st.filePath, path);
}

TEST_F(TextFiles, ShiftJisAndUtf16FilesShowTheirText)
{
    QStringEncoder shiftJis("Shift_JIS");
    // The Shift-JIS file without a final line end gains a CRLF in the box, and the UTF-16 LE file
    // with its mark has its lone LF shown as CRLF.
    ASSERT_TRUE(openFile(w.ctx, write(QStringLiteral("sj.txt"), shiftJis(QStringLiteral(u"日本語。\r\nｶﾀｶﾅ")))));
    EXPECT_EQ(w.textBox.content, QStringLiteral(u"日本語。\r\nｶﾀｶﾅ\r\n"));
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    ASSERT_TRUE(openFile(w.ctx, write(QStringLiteral("u16.txt"), utf16(QStringLiteral(u"ĉu\nvi")))));
    EXPECT_EQ(w.textBox.content, QStringLiteral(u"ĉu\r\nvi\r\n"));
}

TEST(NumberValue, ReadsAsTheClassicValDoes)
{
    // numberValue skips spaces between digits and reads a sign, a decimal part and an exponent up
    // to the first other character, giving 0 when there are no digits before that; narrow turns
    // full-width digits, point, letters and the ideographic space into ASCII.
    EXPECT_EQ(numberValue(QStringLiteral(" 1 2 ")), 12);
    EXPECT_EQ(numberValue(QStringLiteral("-2.5e1x")), -25);
    EXPECT_EQ(numberValue(QStringLiteral("x3")), 0);
    EXPECT_EQ(numberValue(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(narrow(QStringLiteral(u"１２．５\u3000ａ")), QStringLiteral("12.5 a"));
}

} // namespace
