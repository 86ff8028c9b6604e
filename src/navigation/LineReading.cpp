#include "navigation/LineReading.h"

#include "base/Context.h"
#include "navigation/TextWindow.h"
#include "platform/Character.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "speech/Genie.h"

namespace {

constexpr QStringView lineBreak = u"\r\n";

// Said straight to the character, without the command routine: no voice change
// and no speed or pitch tags, and nothing while the character is not on screen.
void sayAtTheEdge(Context& ctx, const QString& words)
{
    resumeIfPaused(ctx, QStringLiteral("F2F3"));
    if (ctx.state.characterShown)
        ctx.character->speak(words);
}

// After a paste the next F2 or F3 starts at the top.
void startFromTopAfterPaste(AppState& s)
{
    if (s.lineSegmentFromTop) {
        s.lineSegmentEnd = 0;
        s.lineSegmentFromTop = false;
    }
}

} // namespace

void F2_Click(Context& ctx)
{
    AppState& s = ctx.state;
    startFromTopAfterPaste(s);
    TextBox& box = *ctx.textBox;
    TextWindow text(box);
    if (s.lineSegmentEnd >= text.length()) {
        box.setSelection(s.lineSegmentStart, text.length() - s.lineSegmentStart);
        sayAtTheEdge(ctx, QStringLiteral(u"最後です。"));
        return;
    }
    // The CR of the line break that ends the segment, then the CR of each empty line after it.
    int cr = text.indexOf(lineBreak, s.lineSegmentEnd);
    box.setSelection(s.lineSegmentEnd, 0);
    int end = text.length();
    if (cr >= 0) {
        while (text.at(cr + 2) == u'\r')
            cr += 2;
        end = cr + 2;
    }
    box.setSelection(s.lineSegmentEnd, end - s.lineSegmentEnd);
    s.lineSegmentStart = s.lineSegmentEnd;
    s.lineSegmentEnd = end;
    box.setFocus();
    HenSub(ctx);
}

void F3_Click(Context& ctx)
{
    AppState& s = ctx.state;
    startFromTopAfterPaste(s);
    TextBox& box = *ctx.textBox;
    if (s.lineSegmentStart == 0) {
        sayAtTheEdge(ctx, QStringLiteral(u"先頭です。"));
        box.setSelection(0, s.lineSegmentEnd);
        box.setFocus();
        return;
    }
    s.lineSegmentEnd = s.lineSegmentStart;
    s.lineSegmentStart = 0;
    // The start of the line before: just after a line feed that is not followed by
    // an empty line. The line break just before the old start is passed over.
    TextWindow text(box);
    for (int lf = s.lineSegmentEnd - 2; lf >= 0; --lf) {
        if (text.at(lf) == u'\n' && text.at(lf + 2) != u'\n') {
            s.lineSegmentStart = lf + 1;
            break;
        }
    }
    box.setSelection(s.lineSegmentStart, s.lineSegmentEnd - s.lineSegmentStart);
    box.setFocus();
    HenSub(ctx);
}
