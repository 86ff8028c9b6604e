#include "reading/ReadCommand.h"

#include "reading/Dispatch.h"
#include "reading/WindowStatus.h"
#include "base/Context.h"
#include "base/Text.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/KeySender.h"
#include "platform/TextBox.h"
#include "base/UnicodeLetters.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <algorithm>
#include <utility>

namespace {

// How far ahead of the chunk the caret jumps first, so that the text box scrolls the
// chunk's start into view with the text that follows it.
constexpr int scrollAhead = 1000;
constexpr int scrollMargin = 1010;
// The arrow-key line positions follow readStart only in the first part of the text.
constexpr int lineSegmentLimit = 30000;

void focusTextBox(Context& ctx)
{
    ctx.textBox->setFocus();
}

int caret(const Context& ctx)
{
    return ctx.textBox->selStart();
}

int textLength(const Context& ctx)
{
    return ctx.textBox->length();
}

void setCaret(Context& ctx, int offset)
{
    ctx.textBox->setSelection(offset, 0);
}

// The end of a chunk that is longer than charsPerRead: just after the line feed of
// the last line break of the first run of line breaks from position charsPerRead
// on; the whole candidate when no line break follows.
qsizetype chunkLength(QStringView candidate, int charsPerRead)
{
    qsizetype p = candidate.indexOf(u'\r', std::max(charsPerRead, 1) - 1);
    if (p < 0)
        return candidate.size();
    while (candidate.mid(p + 2, 2) == u"\r\n")
        p += 2;
    return std::min(p + 2, candidate.size());
}

bool hasNotationMarks(const QString& chunk)
{
    return chunk.contains(u'^') || chunk.contains(u'x') || chunk.contains(u'X');
}

} // namespace

void hen_Click(Context& ctx)
{
    ctx.state.readUnit = ReadUnit::chunk;
    if (asktop(ctx) == 1)
        return;
    ctx.state.lastReadCaret = caret(ctx);
    HenSub(ctx);
}

void modosu_Click(Context& ctx)
{
    if (asktop(ctx) == 0) {
        ctx.state.lastReadCaret = caret(ctx);
        setCaret(ctx, ctx.state.continuePos);
        HenSub(ctx);
    }
    focusTextBox(ctx);
}

void Chushi_Click(Context& ctx)
{
    chushiSub(ctx);
}

void Ichiji_Click(Context& ctx)
{
    genieSUB(ctx, ctx.state.paused ? QStringLiteral("Resume") : QStringLiteral("Pause"), QString(),
             QStringLiteral("ichiji"));
    // Beside a screen reader the focus stays: on the button, which then says its new
    // name, or in the text box, where the new state is announced.
    if (!ctx.state.screenReader)
        text1Focus(ctx);
}

void followSpeech(Context& ctx)
{
    ctx.character->setUtteranceHook([&ctx](const QString& utterance) {
        const SpokenPlaces::Range place = ctx.places.heard(utterance);
        AppState& s = ctx.state;
        // The guide may stand in the text box of a file: its sentences are no place in the file.
        if (place.valid() && !s.filePath.isEmpty() && !s.helpMode && s.blockIndex < s.blockCount) {
            s.placeBlock = s.blockIndex;
            s.placeStart = place.start;
        }
        if (place.valid() && ctx.state.showReadingPlace)
            ctx.textBox->setHighlight(place.start, place.length);
        else
            ctx.textBox->setHighlight(0, 0);
    });
}

void chushiSub(Context& ctx)
{
    AppState& s = ctx.state;
    s.stopFlag = true;
    genieSTOP(ctx, QStringLiteral("chushi"));
    if (s.characterShown && s.characterVisibility == CharacterVisibility::whileReading) {
        genieSUB(ctx, QStringLiteral("Hide"), QString(), QStringLiteral("chushi"));
        s.characterShown = false;
    }
    text1Focus(ctx);
}

void HenSub(Context& ctx)
{
    AppState& s = ctx.state;
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("Hensub "), QStringLiteral("helpmode=") + numText(s.helpMode ? 1 : 0));
    Chushi_Click(ctx);
    if (ctx.textBox->selLength() > 0) {
        const int start = ctx.textBox->selStart();
        const int length = ctx.textBox->selLength();
        leguSB(ctx);
        s.continuePos = start + length;
        return;
    }
    if (s.readLength == 0)
        focusTextBox(ctx);
    const int pos = caret(ctx);
    s.readLength = 0;
    if (pos < textLength(ctx)) {
        chushiSub(ctx);
        s.readStart = pos;
        showStatus(ctx);
        setCaret(ctx, caret(ctx));
        moveCursor(ctx);
        leguSB(ctx);
        s.continuePos = std::min(caret(ctx) + s.readLength, textLength(ctx));
    } else {
        ctx.dialogs->beep();
        ctx.dialogs->message(QStringLiteral(u"終わりです"));
        s.continuePos = asktop(ctx) == 1 ? textLength(ctx) : 0;
    }
    focusTextBox(ctx);
}

QString getdata(Context& ctx)
{
    AppState& s = ctx.state;
    ctx.writeTrace(QStringLiteral("getdata "), QString());
    QString source;
    if (ctx.textBox->selLength() > 0)
        source = ctx.textBox->selectedText();
    else
        source = ctx.textBox->text();
    // The rest of a long text is looked at, not copied.
    const QStringView candidate = ctx.textBox->selLength() > 0
                                      ? QStringView(source)
                                      : QStringView(source).mid(std::clamp<qsizetype>(s.readStart, 0, source.size()));
    s.readLength = int(candidate.size());
    if (candidate.size() > s.charsPerRead)
        s.readLength = int(chunkLength(candidate, s.charsPerRead));
    // readLength counts text box positions; only the chunk's letters change, and the
    // places of what is said are counted in the text box's characters again.
    const QString boxChunk = candidate.left(s.readLength).toString();
    AddedUnits added;
    const QString chunk = esperantoLettersToX(boxChunk, &added);
    ctx.places.readFrom(ctx.textBox->selLength() > 0 ? ctx.textBox->selStart() : s.readStart, boxChunk, chunk,
                        std::move(added));
    s.noNotationMarks = !hasNotationMarks(chunk);
    ctx.writeTrace(QStringLiteral("getdata-out"), chunk);
    return chunk;
}

int asktop(Context& ctx)
{
    const int length = textLength(ctx);
    if (length == 0 || caret(ctx) != length)
        return 0;
    if (!ctx.state.askTopAtEnd) {
        focusTextBox(ctx);
        return 0;
    }
    if (!ctx.dialogs->question(QStringLiteral(u"カーソルを先頭に移動しますか？")))
        return 1;
    setCaret(ctx, 0);
    focusTextBox(ctx);
    return 0;
}

void moveCursor(Context& ctx)
{
    AppState& s = ctx.state;
    if (s.readStart + scrollMargin < ctx.textBox->length())
        ctx.textBox->setSelection(s.readStart + scrollAhead, 1);
    ctx.textBox->setSelection(s.readStart, 0);
    ctx.textBox->setFocus();
    if (s.readStart < lineSegmentLimit) {
        s.lineSegmentEnd = s.readStart;
        s.lineSegmentStart = s.readStart;
    }
}

void text1Focus(Context& ctx)
{
    focusTextBox(ctx);
    if (!ctx.state.sendEsc)
        return;
    ctx.keys->send(QStringLiteral("{ESC}"));
    ctx.events->processEvents();
}

void resetReadPosition(Context& ctx)
{
    AppState& s = ctx.state;
    s.lineSegmentEnd = 0;
    s.lineSegmentStart = 0;
    setCaret(ctx, 0);
    s.readLength = 0;
    s.readStart = 0;
    showStatus(ctx);
    text1Focus(ctx);
}
