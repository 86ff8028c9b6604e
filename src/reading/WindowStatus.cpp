/*
 * Builds the main window's caption and its four status boxes from AppState and the text box, and
 * writes both through the main view. Each call rebuilds them from scratch, so what is shown is
 * only as current as the last call.
 */
#include "reading/WindowStatus.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"

void setCaption(Context& ctx)
{
    const AppState& s = ctx.state;
    // A language setting that isLanguageIndex rejects leaves the parentheses empty instead of
    // looking up a name.
    const bool known = isLanguageIndex(s.languageSetting);
    QString caption = QStringLiteral("LIRAVO ver.6.31 ") + QStringLiteral(" (")
                      + (known ? languageName(s.languageSetting) : QString()) + QStringLiteral(") ")
                      + s.filePath;
    // Block numbers are shown 1-based: blockIndex 0 of blockCount 3 gives " (1 /3 )". Pasted text
    // has no file path and never shows them.
    if (!s.filePath.isEmpty() && s.blockCount > 0)
        caption += QStringLiteral(" (") + numText(s.blockIndex + 1) + QStringLiteral(" /") + numText(s.blockCount)
                   + QStringLiteral(" )");
    ctx.view->setCaption(caption);
}

void showStatus(Context& ctx)
{
    const AppState& s = ctx.state;
    const int textLength = ctx.textBox->length();
    ctx.view->setStatus(numText(textLength), numText(s.readStart), numText(s.readLength),
                        numText(s.charsPerRead));
}
