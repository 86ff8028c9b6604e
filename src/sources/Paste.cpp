#include "sources/Paste.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "base/UnicodeLetters.h"
#include "platform/Clipboard.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"
#include "sources/FilePlaces.h"
#include "sources/Latin3Letters.h"
#include "speech/Genie.h"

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

// A clipboard without text (an image, an empty text) leaves the text box as it was;
// the Japanese voice says why nothing was pasted.
void sayNoText(Context& ctx)
{
    Chushi_Click(ctx);
    genieSUB(ctx, QStringLiteral("ID"), numText(languageId::japanese), QStringLiteral("F1_Click"));
    genieSUB(ctx, QStringLiteral("speak"), QString::fromUtf16(noTextMessage.data(), qsizetype(noTextMessage.size())),
             QStringLiteral("F1_Click"));
    ctx.textBox->setFocus();
}

void clearAndPaste(Context& ctx, bool paste)
{
    std::optional<QString> text;
    if (paste) {
        text = convClip(ctx);
        if (!text || text->isEmpty()) {
            sayNoText(ctx);
            return;
        }
    }
    clearText(ctx);
    resetForNewText(ctx);
    if (text) {
        ctx.textBox->setText(*text);
        ctx.textBox->setSelection(0, 0);
    }
    showStatus(ctx);
    // The pasting keys of the classic program passed the text box's key handler, so
    // the question at the end of the text is asked from now on, as after any key.
    ctx.state.askTopAtEnd = true;
}

// The text with its Esperanto letters in notation; nothing when it has none.
std::optional<QString> unicodeToNotation(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool changed = false;
    QString converted = lettersToNotation(*text, unicodeLetters::Rows::All, &changed);
    return changed ? std::optional<QString>(std::move(converted)) : std::nullopt;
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

// The clipboard's Unicode text is fetched once: from another program it comes through the
// window system each time, tens of megabytes for a big paste.
std::optional<QString> convClip(Context& ctx)
{
    const std::optional<QString> text = ctx.clipboard->unicodeText();
    if (std::optional<QString> converted = unicodeToNotation(text))
        return converted;
    if (std::optional<QString> converted = convClipAnsi(ctx))
        return converted;
    return text;
}

std::optional<QString> convClipUni(Context& ctx)
{
    return unicodeToNotation(ctx.clipboard->unicodeText());
}

std::optional<QString> convClipAnsi(Context& ctx)
{
    return latin3ToNotation(ctx.clipboard->rawText());
}

QString uniEspConv(unsigned char high, unsigned char low)
{
    const std::u16string_view notation = unicodeLetters::notationOf(char16_t(high << 8 | low));
    return QString::fromUtf16(notation.data(), qsizetype(notation.size()));
}
