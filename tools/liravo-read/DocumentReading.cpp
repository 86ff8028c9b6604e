/*
 * Runs a reading through the context's text box and its click handlers. open either loads a whole
 * text or opens a file in blocks, and must come first. readAll then steps chunk by chunk and, with
 * blocks, block by block, asking `heard` before each step whether to go on. position adds the
 * state's continue position to the characters of the blocks already passed.
 */
#include "DocumentReading.h"

#include "TextOptions.h"
#include "TextReading.h"

#include "base/Context.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "platform/Dialogs.h"
#include "sources/TextFile.h"
#include "sources/TextFileReader.h"

#include <algorithm>

bool DocumentReading::open(const TextOptions& options, QString& why)
{
    blocks_ = options.blocks;
    if (!blocks_) {
        QString text;
        qint64 badBytes = 0;
        if (!TextReading::load(options.file, text, why, badBytes))
            return false;
        // The text is still read when some bytes could not be decoded; the count only goes into a
        // message through the context's dialogs.
        if (badBytes > 0)
            ctx_.dialogs->message(badBytesMessage(badBytes));
        ctx_.textBox->setText(text);
        length_ = text.size();
        return true;
    }
    ctx_.state.splitOnDashes = options.splitOnDashes;
    if (!openFile(ctx_, options.file)) {
        why = QStringLiteral("%1 was not opened").arg(options.file);
        return false;
    }
    const FileTables& tables = ctx_.files.tables;
    // Each line is counted with two more characters for its CR LF, so that the total matches the
    // text box's counting.
    for (int i = 0; i < tables.lineCount(); ++i)
        length_ += tables.line(i).size() + 2;
    return true;
}

void DocumentReading::readAll(const std::function<bool()>& heard)
{
    readShownText(heard);
    while (blocks_ && ctx_.state.blockIndex + 1 < ctx_.state.blockCount) {
        if (heard && !heard())
            return;
        // Taken before readN_Click replaces the shown text, so before_ holds the characters of
        // every block passed.
        before_ += ctx_.textBox->length();
        readN_Click(ctx_);
        readShownText(heard);
    }
}

// Read at the top, then Continue until the end of the text box.
void DocumentReading::readShownText(const std::function<bool()>& heard)
{
    const AppState& s = ctx_.state;
    const int end = ctx_.textBox->length();
    ctx_.textBox->setSelection(0, 0);
    hen_Click(ctx_);
    int before = 0;
    // The loop also ends when continuePos stops moving forward. With end 1000, positions 400 and
    // 800 each lead to another modosu_Click, and 1000 ends the loop.
    while (s.continuePos > before && s.continuePos < end) {
        if (heard && !heard())
            return;
        before = s.continuePos;
        modosu_Click(ctx_);
    }
}

qint64 DocumentReading::position() const
{
    // Clamped so the position never passes the total worked out by open.
    return std::min(length_, before_ + ctx_.state.continuePos);
}
