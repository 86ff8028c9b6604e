#include "app/MainForm.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"

namespace {

void endProgram(Context& ctx)
{
    if (ctx.events)
        ctx.events->endProgram(0);
}

} // namespace

void setCaption(Context& ctx)
{
    const AppState& s = ctx.state;
    const bool known = isLanguageIndex(s.languageSetting);
    QString caption = QStringLiteral("LIRAVO ver.6.31 ") + QStringLiteral(" (")
                      + (known ? languageName(s.languageSetting) : QString()) + QStringLiteral(") ")
                      + s.filePath;
    if (!s.filePath.isEmpty() && s.blockCount > 0)
        caption += QStringLiteral(" (") + numText(s.blockIndex + 1) + QStringLiteral(" /") + numText(s.blockCount)
                   + QStringLiteral(" )");
    if (ctx.view)
        ctx.view->setCaption(caption);
}

void showStatus(Context& ctx)
{
    const AppState& s = ctx.state;
    const int textLength = ctx.textBox ? ctx.textBox->length() : 0;
    if (ctx.view)
        ctx.view->setStatus(numText(textLength), numText(s.readStart), numText(s.readLength),
                            numText(s.charsPerRead));
}

void CHANGSIZ(Context& ctx)
{
    if (!ctx.view)
        return;
    AppState& s = ctx.state;
    const int width = ctx.view->windowWidth();
    const int height = ctx.view->windowHeight();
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
    if (ctx.dialogs)
        ctx.dialogs->message(QStringLiteral(u"終了します"));
    endProgram(ctx);
}

void fimigi_Click(Context& ctx, int /*index*/)
{
    endProgram(ctx);
}
