#include "sources/Paste.h"

#include "base/Context.h"
#include "base/UnicodeLetters.h"
#include "platform/Clipboard.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"
#include "sources/FilePlaces.h"
#include "sources/Latin3Letters.h"

namespace {

// Steps that every paste command takes before the paste: stop, forget the file,
// empty the text box.
void clearText(Context& ctx)
{
    Chushi_Click(ctx);
    leaveFile(ctx);
    ctx.state.filePath.clear();
    setCaption(ctx);
    ctx.textBox->setText(QString());
    showStatus(ctx);
    ctx.textBox->setFocus();
}

// New text is read from the top: the reading start, the line segments (the next F2
// or F3 starts at the top) and the caret go back there; the text is no file's.
void resetForNewText(Context& ctx)
{
    AppState& s = ctx.state;
    s.blockCount = 0;
    s.readStart = 0;
    s.lineSegmentFromTop = true;
    s.lineSegmentEnd = 0;
    s.lineSegmentStart = 0;
    s.helpMode = false;
    ctx.textBox->setSelection(0, 0);
}

void pasteClipboard(Context& ctx)
{
    convClip(ctx);
    if (const std::optional<QString> text = ctx.clipboard->unicodeText())
        ctx.textBox->setText(*text);
    ctx.textBox->setSelection(0, 0);
}

void clearAndPaste(Context& ctx, bool paste)
{
    clearText(ctx);
    resetForNewText(ctx);
    if (paste)
        pasteClipboard(ctx);
    showStatus(ctx);
    // The pasting keys of the classic program passed the text box's key handler, so
    // the question at the end of the text is asked from now on, as after any key.
    ctx.state.askTopAtEnd = true;
}

} // namespace

void F1_Click(Context& ctx)
{
    clearAndPaste(ctx, true);
}

void pst_Click(Context& ctx)
{
    F1_Click(ctx);
}

void pst_AccessKey(Context& ctx)
{
    clearAndPaste(ctx, false);
}

void convClip(Context& ctx)
{
    if (!convClipUni(ctx))
        convClipAnsi(ctx);
}

bool convClipUni(Context& ctx)
{
    const std::optional<QString> text = ctx.clipboard->unicodeText();
    if (!text)
        return false;
    bool changed = false;
    const QString converted = lettersToNotation(*text, unicodeLetters::Rows::All, &changed);
    if (changed)
        ctx.clipboard->setText(converted);
    return changed;
}

bool convClipAnsi(Context& ctx)
{
    const std::optional<QString> converted = latin3ToNotation(ctx.clipboard->rawText());
    if (converted)
        ctx.clipboard->setText(*converted);
    return converted.has_value();
}

QString uniEspConv(unsigned char high, unsigned char low)
{
    const std::u16string_view notation = unicodeLetters::notationOf(char16_t(high << 8 | low));
    return QString::fromUtf16(notation.data(), qsizetype(notation.size()));
}
