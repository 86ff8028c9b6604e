/*
 * Opens text files, chosen in a dialog or handed over as a path, has maketable cut them into
 * blocks, and shows one block at a time in the text box. The commands share AppState (filePath,
 * blockIndex, blockCount, the reading positions) and ctx.files (tables, blockReadToEnd). openFile
 * sets filePath before maketable2 reads it and puts the previous path back when the build fails.
 * readfl shows the block at blockIndex, and readN_Click, FLbango_Click and the read or continue
 * commands move blockIndex before calling it. numberValue and narrow turn the typed block number
 * into a value.
 */
#include "sources/TextFile.h"

#include "base/Context.h"
#include "base/Ini.h"
#include "base/Text.h"
#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"
#include "sources/FileBlocks.h"
#include "sources/FileSelection.h"
#include "sources/FilePlaces.h"
#include "sources/TextFileReader.h"
#include "speech/Genie.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

QString text(std::u16string_view t)
{
    return QString::fromUtf16(t.data(), qsizetype(t.size()));
}

void setText(Context& ctx, const QString& t)
{
    ctx.textBox->setText(t);
}

void message(Context& ctx, const QString& t)
{
    ctx.dialogs->message(t);
}

// The chooser opens where the file shown, or else the one opened last, lies.
QString chooserFolder(const AppState& s)
{
    const QFileInfo last(s.filePath.isEmpty() ? s.lastFolder : s.filePath);
    // lastFolder may itself be a folder; a file path gives the folder that holds it.
    return last.isDir() ? last.filePath() : last.path();
}

void report(Context& ctx, const FileBlocks& blocks, const QString& path)
{
    switch (blocks.outcome) {
    case FileBlocks::Outcome::TooMuchData: message(ctx, QStringLiteral(u"データが多すぎます。")); break;
    case FileBlocks::Outcome::ReadFailed: message(ctx, blocks.error + QLatin1Char('|') + path); break;
    case FileBlocks::Outcome::Built: break;
    }
}

// The new file takes the place of what was shown.
void showFirstBlock(Context& ctx, FileBlocks& blocks, const QFileInfo& info)
{
    AppState& s = ctx.state;
    s.fileSize = info.size();
    s.fileModified = info.lastModified().toMSecsSinceEpoch();
    s.blockCount = blocks.blockCount();
    // The tables are moved out of blocks, while firstBlock, a separate member, is still read
    // below.
    ctx.files.tables = std::move(blocks.tables);
    ctx.files.fileSplitOnDashes = s.splitOnDashes;
    ctx.files.blockReadToEnd = false;
    s.blockIndex = 0;
    s.lineSegmentEnd = 0;
    s.lineSegmentStart = 0;
    setText(ctx, blocks.firstBlock);
    s.readStart = 0;
    setCaption(ctx);
    showStatus(ctx);
    s.helpMode = false;
}

// The entries of block blockIndex + 1, each with its line break, up to the end-of-data marker.
QString blockText(const Context& ctx)
{
    const FileTables& t = ctx.files.tables;
    const int index = ctx.state.blockIndex;
    if (index < 0 || index + 1 >= t.blockTable.size())
        return {};
    // The end is capped at lineCount, so a table entry beyond the last line reads no further.
    const int end = std::min(t.blockTable.at(index + 1), t.lineCount());
    QString out;
    for (int i = t.blockTable.at(index); i < end; ++i) {
        out += t.line(i);
        out += QStringLiteral("\r\n");
        // The line holding the marker is kept, and nothing after it in the block.
        if (t.line(i).contains(text(fileBlocks::endOfData)))
            break;
    }
    return out;
}

// A block of the open file ends, and another follows, and the reading is to go on into it.
bool nextBlockFollows(const Context& ctx)
{
    const AppState& s = ctx.state;
    // An empty text box never leads on to the next block.
    return s.nextBlockAtEnd && !s.filePath.isEmpty() && s.blockIndex + 1 < s.blockCount
           && ctx.textBox->length() > 0;
}

bool caretAtEnd(const Context& ctx)
{
    return ctx.textBox->selLength() == 0 && ctx.textBox->selStart() == ctx.textBox->length();
}

// Whether the Read or Continue just done has read the block to its end.
void noteBlockEnd(Context& ctx)
{
    // A continue position at or past the text's length means the last read reached the block's
    // end.
    ctx.files.blockReadToEnd = ctx.textBox->length() > 0 && ctx.state.continuePos >= ctx.textBox->length();
}

// The next block, read from its top.
void readNextBlock(Context& ctx)
{
    // readN_Click moves blockIndex on and shows the block; the caret then goes to the top so
    // hen_Click reads it from the start.
    readN_Click(ctx);
    ctx.textBox->setSelection(0, 0);
    hen_Click(ctx);
    noteBlockEnd(ctx);
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// The digits from i on, moving i past them.
QString digitsFrom(const QString& t, qsizetype& i)
{
    const qsizetype start = i;
    while (i < t.size() && isAsciiDigit(t.at(i)))
        ++i;
    return t.mid(start, i - start);
}

} // namespace

void hiraku_Click(Context& ctx)
{
    chushiSub(ctx);
    const QString path = ctx.dialogs->openFile(chooserFolder(ctx.state), {QStringLiteral(u"ﾃｷｽﾄﾌｧｲﾙ(*.txt)")});
    if (!path.isEmpty())
        openFile(ctx, path);
}

void openChosenFile(Context& ctx, const QString& path)
{
    chushiSub(ctx);
    if (!path.isEmpty())
        openFile(ctx, path);
}

void openHandedOverFile(Context& ctx, const QString& path)
{
    chushiSub(ctx);
    if (openFile(ctx, path))
        sendClip(ctx, QFileInfo(path).fileName());
}

bool openFile(Context& ctx, const QString& path)
{
    AppState& s = ctx.state;
    leaveFile(ctx);
    const QString previous = s.filePath;
    s.filePath = path;
    setCaption(ctx);
    // maketable2 reads s.filePath, so the new path must be in place first.
    if (maketable2(ctx)) {
        offerLastPlace(ctx);
        return true;
    }
    s.filePath = previous;
    setCaption(ctx);
    return false;
}

bool maketable2(Context& ctx)
{
    genieSUB(ctx, QStringLiteral("Stop"), QString(), QStringLiteral("maketable2"));
    const QString path = ctx.state.filePath;
    if (path.isEmpty())
        return false;
    // Finding the encoding reads the whole file: one that is too large is refused unread.
    const QFileInfo info(path);
    // Only an existing file is measured; a missing path goes on to reader.open, which reports its
    // error.
    if (info.isFile() && info.size() > fileBlocks::largestFile) {
        message(ctx, QStringLiteral(u"データが多すぎます。"));
        return false;
    }
    TextFileReader reader(path);
    if (!reader.open()) {
        message(ctx, reader.errorString() + QLatin1Char('|') + path);
        return false;
    }
    FileBlocks blocks = maketable(reader, ctx.state.splitOnDashes);
    if (blocks.outcome != FileBlocks::Outcome::Built) {
        report(ctx, blocks, path);
        return false;
    }
    showFirstBlock(ctx, blocks, info);
    // The file is shown even with bad UTF-8 bytes; the message only counts them.
    if (reader.badUtf8Bytes() > 0)
        message(ctx, badBytesMessage(reader.badUtf8Bytes()));
    return true;
}

void readfl(Context& ctx)
{
    AppState& s = ctx.state;
    genieSUB(ctx, QStringLiteral("Stop"), QString(), QStringLiteral("ReadFL"));
    ctx.files.blockReadToEnd = false;
    // Past the last block, only the end-of-data marker is shown.
    if (s.blockIndex >= s.blockCount) {
        setText(ctx, text(fileBlocks::endOfData));
        return;
    }
    setText(ctx, QString());
    if (s.filePath.isEmpty())
        return;
    QString block = blockText(ctx);
    qsizetype lead = 0;
    // Leading CRLF pairs are stripped while more than three characters would stay: "\r\n\r\nab"
    // becomes "ab", but "\r\na" (size 3) is kept as it is.
    while (block.size() - lead > 3 && QStringView(block).mid(lead, 2) == u"\r\n")
        lead += 2;
    block.remove(0, lead);
    setText(ctx, block);
    ctx.textBox->setFocus();
    s.readStart = 0;
    s.placeBlock = s.blockIndex;
    s.placeStart = 0;
    setCaption(ctx);
    s.helpMode = false;
}

void readN_Click(Context& ctx)
{
    AppState& s = ctx.state;
    // With the end-of-data marker already shown, blockIndex is not moved past the end.
    const bool atEnd = ctx.textBox->text() == text(fileBlocks::endOfData);
    if (atEnd || s.blockCount <= 0)
        return;
    chushiSub(ctx);
    resetReadPosition(ctx);
    ++s.blockIndex;
    readfl(ctx);
}

void readOrNextBlock(Context& ctx)
{
    // Read moves on only from a caret at the end; Continue also moves on when the last read
    // reached the block's end.
    if (nextBlockFollows(ctx) && caretAtEnd(ctx)) {
        readNextBlock(ctx);
        return;
    }
    hen_Click(ctx);
    noteBlockEnd(ctx);
}

void continueOrNextBlock(Context& ctx)
{
    if (nextBlockFollows(ctx) && (caretAtEnd(ctx) || ctx.files.blockReadToEnd)) {
        readNextBlock(ctx);
        return;
    }
    modosu_Click(ctx);
    noteBlockEnd(ctx);
}

void FLbango_Click(Context& ctx)
{
    AppState& s = ctx.state;
    if (s.filePath.isEmpty() || s.blockCount <= 0)
        return;
    const QString prompt = QStringLiteral(u"現在") + numText(s.blockCount) + QStringLiteral(u"個に区切った")
                           + numText(s.blockIndex + 1)
                           + QStringLiteral(u"番目を表示しています。何番目を表示しますか？");
    const QString answer = ctx.dialogs->input(prompt, QString());
    if (answer.isEmpty())
        return;
    // narrow comes first so that full-width digits and signs parse.
    const double value = numberValue(narrow(answer));
    // Rounded half to even; a value that rounds to 0 (0.3) names no block either.
    const double whole = std::nearbyint(value);
    // The unrounded value is checked against blockCount: with 5 blocks, "5.4" gives block 5 and
    // "5.6" is refused; "0.5" rounds to 0 and is refused.
    if (value > 0 && value <= s.blockCount && whole >= 1) {
        s.blockIndex = int(whole) - 1;
        readfl(ctx);
    } else {
        message(ctx, QStringLiteral(u"番号が正しくありません"));
    }
}

void kugiri_Click(Context& ctx, int index)
{
    // Any nonzero index turns splitting on, and the index itself is saved to the ini.
    ctx.state.splitOnDashes = index != 0;
    writeIniNum(ctx, QStringLiteral(u"区切"), index);
}

double numberValue(const QString& answer)
{
    QString t = answer;
    // Whitespace is removed everywhere, so "1 2" reads as 12.
    t.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    qsizetype i = 0;
    QString number;
    if (i < t.size() && isSign(t.at(i)))
        number += t.at(i++);
    number += digitsFrom(t, i);
    if (i < t.size() && t.at(i) == u'.') {
        ++i;
        number += QLatin1Char('.') + digitsFrom(t, i);
    }
    // D counts as an exponent letter like E; an exponent letter without digits after it is
    // dropped, and any text after the number is ignored ("3abc" gives 3).
    if (i < t.size() && QStringView(u"eEdD").contains(t.at(i))) {
        qsizetype j = i + 1;
        QString exponent;
        if (j < t.size() && isSign(t.at(j)))
            exponent += t.at(j++);
        const QString digits = digitsFrom(t, j);
        if (!digits.isEmpty())
            number += QLatin1Char('e') + exponent + digits;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // An empty number, a bare sign or an infinite result gives 0, which FLbango_Click refuses.
    return ok && std::isfinite(value) ? value : 0;
}

QString narrow(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Full-width U+FF01 to U+FF5E maps onto ASCII 0x21 to 0x7E: "３" (U+FF13) becomes "3"; the
        // ideographic space becomes a plain space.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFF01 + 0x21);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}
