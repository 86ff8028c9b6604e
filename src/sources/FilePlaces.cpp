/*
 * Keeps each text file's reading place in the place file, keyed by the file's absolute path and
 * checked against its size and modification time. placeShown takes the shown file's place from
 * AppState. leaveFile and keepPlace store that place, and offerLastPlace restores a stored one on
 * opening through goTo, which loads another block with readfl when needed. None of them stores
 * anything for pasted text (empty filePath), a negative fileSize or a missing place file.
 */
#include "sources/FilePlaces.h"

#include "base/Context.h"
#include "base/Text.h"
#include "platform/Dialogs.h"
#include "platform/PlaceFile.h"
#include "platform/TextBox.h"
#include "reading/WindowStatus.h"
#include "sources/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

FilePlace placeShown(const AppState& s)
{
    // The path is made absolute, so the stored entry does not depend on the working directory.
    return {QFileInfo(s.filePath).absoluteFilePath(), s.fileSize, s.fileModified, s.placeBlock, s.placeStart};
}

// Shows the block and puts the reading start and the caret at the sentence, while the
// block still has one there.
void goTo(Context& ctx, int block, int start)
{
    AppState& s = ctx.state;
    // A stored block at or past blockCount, meaning the file now has fewer blocks, is ignored.
    if (block < 0 || block >= s.blockCount)
        return;
    // readfl reloads the text box only when the block changes; staying in the same block keeps its
    // text.
    if (block != s.blockIndex) {
        s.blockIndex = block;
        readfl(ctx);
    }
    // A start beyond the loaded block's text falls back to the block's top, so the selection never
    // goes out of range.
    if (start > ctx.textBox->length())
        start = 0;
    s.readStart = start;
    s.placeBlock = block;
    s.placeStart = start;
    showStatus(ctx);
    ctx.textBox->setSelection(start, 0);
    ctx.textBox->setFocus();
}

} // namespace

QStringList recentFiles(Context& ctx)
{
    // Without a place file the list is empty.
    return ctx.placeFile ? ctx.placeFile->recent(recentFileCount) : QStringList();
}

QString recentCaption(int index, const QString& path)
{
    const QFileInfo file(path);
    // Index 0 gets access key &1, and the folder is shown with the platform's separators.
    return QStringLiteral("&%1 %2 (%3)").arg(index + 1).arg(file.fileName(), QDir::toNativeSeparators(file.path()));
}

void saikinMN_Click(Context& ctx, int index)
{
    const QStringList files = recentFiles(ctx);
    // An index outside the current list does nothing.
    if (index >= 0 && index < files.size())
        openChosenFile(ctx, files.at(index));
}

void leaveFile(Context& ctx)
{
    const AppState& s = ctx.state;
    if (s.filePath.isEmpty() || s.fileSize < 0 || !ctx.placeFile)
        return;
    ctx.placeFile->remember(placeShown(s));
}

void keepPlace(Context& ctx)
{
    const AppState& s = ctx.state;
    if (s.filePath.isEmpty() || s.fileSize < 0 || !ctx.placeFile)
        return;
    const FilePlace now = placeShown(s);
    // The place is compared with the stored entry, so the place file is written only when the
    // place has moved, not at every call.
    if (ctx.placeFile->find(now.path) != now)
        ctx.placeFile->remember(now);
}

void offerLastPlace(Context& ctx)
{
    AppState& s = ctx.state;
    // The place is reset first, so a file with no usable stored place starts at block 0, start 0,
    // even when the function returns early.
    s.placeBlock = 0;
    s.placeStart = 0;
    if (s.filePath.isEmpty() || s.fileSize < 0 || !ctx.placeFile)
        return;
    const FilePlace now = placeShown(s);
    const std::optional<FilePlace> stored = ctx.placeFile->find(now.path);
    // If the size or the modification time differs, the stored place is not offered and is
    // overwritten below with the top.
    const bool same = stored && stored->size == now.size && stored->modified == now.modified;
    // The top of the file (block 0, start 0) is not offered, nor is a block the file no longer
    // has.
    const bool further = same && (stored->block > 0 || stored->start > 0) && stored->block < s.blockCount;
    if (further) {
        // Kept until something else is read: a No leaves the place for another time.
        s.placeBlock = stored->block;
        s.placeStart = stored->start;
    }
    // The entry is stored before the question, so the file becomes the latest whatever the answer.
    // When further is true, the entry already carries the stored place.
    ctx.placeFile->remember(placeShown(s));
    if (further
        && ctx.dialogs->question(QStringLiteral(u"前回の続き（区切り") + numText(stored->block + 1)
                                 + QStringLiteral(u"）から読みますか？")))
        goTo(ctx, stored->block, stored->start);
}
