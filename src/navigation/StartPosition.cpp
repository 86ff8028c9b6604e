/*
 * Answers the start-position menu: ichiMN_Click takes an offset from the stop place, the last read
 * caret or a rounded sixth of the length, moves it to a line start past empty lines (not for the
 * stop place), and makes it the reading start and the caret.
 */
#include "navigation/StartPosition.h"

#include "base/Context.h"
#include "navigation/TextWindow.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"

namespace {

constexpr int sixths = 6;
constexpr int lastReadEntry = 6;

int targetOf(const Context& ctx, int index, int length)
{
    if (index == lastReadEntry)
        return ctx.state.lastReadCaret;
    // In a text of 100 characters, index 1 gives 100/6 = 16 rest 4; twice the rest is 8, which is
    // more than 6, so the result is 17.
    return int(roundedQuotient(qint64(length) * index, sixths));
}

// The start of the line that holds the offset, past the empty lines that follow.
int lineStartAt(TextWindow& text, int p)
{
    if (text.at(p) == u'\n') {
        p += 1;
    } else if (text.at(p) == u'\r') {
        p += 2;
    } else {
        while (p > 0 && text.at(p - 1) != u'\n')
            --p;
    }
    while (text.at(p) == u'\r' && text.at(p + 1) == u'\n')
        p += 2;
    return p;
}

// Where the voice was last stopped, while the text box still holds there what was being said.
int stopPlace(const Context& ctx)
{
    const SpokenPlaces::Range at = ctx.places.stoppedAt();
    if (!at.valid() || ctx.textBox->mid(at.start, at.length) != at.text)
        return 0;
    return at.start;
}

} // namespace

qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    const qint64 whole = numerator / denominator;
    const qint64 twiceRest = 2 * (numerator % denominator);
    // An exact half goes to the even number: 9/6 gives 1 with twiceRest equal to 6, and 1 is odd,
    // so 2; 15/6 gives 2 and stays 2.
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0))
        return whole + 1;
    return whole;
}

void ichiMN_Click(Context& ctx, int index)
{
    if (index < 0 || index >= startPositionCount)
        return;
    AppState& s = ctx.state;
    const int length = ctx.textBox->length();
    chushiSub(ctx);
    int p = index == stopPlaceEntry ? stopPlace(ctx) : targetOf(ctx, index, length);
    // An offset at or past the end leaves the reading start as it was, but the caret still goes to
    // p.
    if (p < length) {
        if (index != stopPlaceEntry) {
            TextWindow text(*ctx.textBox);
            p = lineStartAt(text, p);
        }
        s.readStart = p;
    }
    s.readLength = 0;
    chushiSub(ctx);
    showStatus(ctx);
    moveCursor(ctx);
    ctx.textBox->setSelection(p, 0);
    ctx.textBox->setFocus();
}
