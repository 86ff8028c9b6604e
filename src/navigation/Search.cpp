#include "navigation/Search.h"

#include "base/Context.h"
#include "base/UnicodeLetters.h"
#include "navigation/LineReading.h"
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

// The first hit from `from` on of the term as typed or with its Esperanto letters in
// x-notation, as a paste stores them ("ĉu" finds "cxu" too); `length` is the hit's.
qsizetype find(const QString& text, const QString& term, int from, qsizetype& length)
{
    const QString lowerText = lowered(text);
    qsizetype best = -1;
    bool changed = false;
    const QString converted = lettersToNotation(term, unicodeLetters::Rows::All, &changed);
    for (const QString& form : changed ? QStringList{term, converted} : QStringList{term}) {
        const qsizetype hit = lowerText.indexOf(lowered(form), from);
        if (hit >= 0 && (best < 0 || hit < best)) {
            best = hit;
            length = form.size();
        }
    }
    return best;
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
    qsizetype length = 0;
    const qsizetype hit = find(ctx.textBox->text(), term, from, length);
    if (hit < 0) {
        tell(ctx, QStringLiteral(u"見つかりません"));
        return;
    }
    s.readStart = int(hit);
    showStatus(ctx);
    moveCursor(ctx);
    // The line is said from the hit on, as F2 says it, and F2 goes on from there.
    s.lineSegmentEnd = s.readStart;
    s.lineSegmentFromTop = 0;
    F2_Click(ctx);
    ctx.textBox->setSelection(s.readStart, int(length));
}
