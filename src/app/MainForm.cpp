/*
 * Handles the main form's window: it resizes the text box with the window and offers two ways to
 * end the program. Both leave the open file before asking the event loop to end with code 0.
 */
#include "app/MainForm.h"

#include "base/Context.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MainView.h"
#include "sources/FilePlaces.h"

namespace {

void endProgram(Context& ctx)
{
    leaveFile(ctx);
    ctx.events->endProgram(0);
}

} // namespace

void CHANGSIZ(Context& ctx)
{
    AppState& s = ctx.state;
    const int width = ctx.view->windowWidth();
    const int height = ctx.view->windowHeight();
    // When both sides are within their limits, nothing changes. Otherwise only a side past its
    // limit is recomputed: a width of 1400 gives a box width of 1000, and the other side keeps its
    // stored value.
    if (width <= 1000 && height <= 3000)
        return;
    if (width > 1000)
        s.textBoxWidth = width - 400;
    if (height > 3000)
        s.textBoxHeight = height - 2200;
    ctx.view->setTextBoxSize(s.textBoxWidth, s.textBoxHeight);
}

void Form_QueryUnload(Context& ctx)
{
    ctx.dialogs->message(QStringLiteral(u"終了します"));
    endProgram(ctx);
}

void fimigi_Click(Context& ctx, int /*index*/)
{
    endProgram(ctx);
}
