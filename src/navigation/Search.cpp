#include "navigation/Search.h"

#include "base/Context.h"
#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"

namespace {

constexpr int newSearch = 0;

// Lower case one unit at a time, so that offsets in the result are offsets in the text.
QString lowered(QString text)
{
    for (QChar& c : text)
        c = c.toLower();
    return text;
}

void tell(Context& ctx, const QString& message)
{
    ctx.dialogs->message(message);
}

} // namespace

void kensakuM_Click(Context& ctx, int index)
{
    if (index < 0 || index >= searchEntryCount)
        return;
    AppState& s = ctx.state;
    QString& term = ctx.search.searchTerm;
    chushiSub(ctx);
    int from = 0;
    if (index == newSearch) {
        term = ctx.dialogs->input(QStringLiteral(u"検索する文字列を入力してください"), term);
    } else {
        if (term.isEmpty())
            tell(ctx, QStringLiteral(u"検索語が入力されていません"));
        from = s.readStart + 1;
    }
    if (term.isEmpty())
        return;
    const qsizetype hit = lowered(ctx.textBox->text()).indexOf(lowered(term), from);
    if (hit < 0) {
        tell(ctx, QStringLiteral(u"見つかりません"));
        return;
    }
    s.readStart = int(hit);
    showStatus(ctx);
    moveCursor(ctx);
    ctx.textBox->setSelection(s.readStart, int(term.size()));
}
