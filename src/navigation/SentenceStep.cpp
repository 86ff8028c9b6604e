#include "navigation/SentenceStep.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "navigation/CharacterNames.h"
#include "navigation/TextWindow.h"
#include "platform/TextBox.h"
#include "reading/Dispatch.h"
#include "speech/Bracket.h"

#include <algorithm>

namespace {

constexpr CharSet japaneseEndMarks = u"。？！｡";
constexpr CharSet westernEndMarks = u".?!:";
constexpr QStringView lineBreak = u"\r\n";
constexpr QStringView blankLine = u"\r\n\r\n";
// A blank line found behind the caret is passed over as a whole: its last line feed too.
constexpr int blankLineEnd = 5;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// Digits, letters, kana, kanji and the Japanese marks; not blanks, line breaks nor
// the Western punctuation below "0".
bool isContent(QChar c)
{
    return c >= u'0';
}

} // namespace

int bunend(QStringView c1, QStringView c2, QStringView c4)
{
    if (c1.isEmpty() || japaneseEndMarks.contains(c1.front()))
        return c2 == lineBreak ? 3 : 1;
    if (c4 == blankLine)
        return 4;
    if (westernEndMarks.contains(c1.front())) {
        if (c2 == lineBreak)
            return 3;
        return c2.startsWith(u' ') ? 2 : 0;
    }
    return 0;
}

void bundown(Context& ctx)
{
    ctx.writeTrace(QStringLiteral("bundown "), QString());
    TextBox& box = *ctx.textBox;
    const int e = box.selStart() + box.selLength();
    TextWindow text(box);
    genieSTOP(ctx, QStringLiteral("bundown"));
    if (text.length() == 0)
        return;
    QString sentence;
    int j = e;
    for (; j <= text.length(); ++j) {
        const QString c = text.charAt(j);
        sentence += c;
        const int r = bunend(c, text.mid(j + 1, 2), text.mid(j + 1, 4));
        if (r != 0) {
            j += r;
            break;
        }
    }
    if (sentence.isEmpty())
        return;
    box.setSelection(e, int(sentence.size()));
    const QString visible = trimBlanks(sentence);
    if (visible.size() == 1)
        mojiyomiJ(ctx, visible);
    else
        leguSB(ctx);
    int i = j;
    while (i < text.length() && isBlank(text.at(i)))
        ++i;
    if (i >= text.length())
        i = text.length() + 1;
    box.setSelection(e, i - 1 - e);
    box.setFocus();
}

void bunup(Context& ctx)
{
    ctx.writeTrace(QStringLiteral("bunup "), QString());
    genieSTOP(ctx, QStringLiteral("bunup"));
    TextBox& box = *ctx.textBox;
    const int p = box.selStart();
    TextWindow text(box);
    // Blank lines just before the caret: the search starts after the first line
    // break of the run.
    int n = 0;
    while (p - 4 - n >= 3 && text.mid(p - 4 - n, 4) == blankLine)
        n += 2;
    int a = p;
    if (n > 0) {
        a = std::max(p - n, 0);
        box.setSelection(a, 0);
    }
    // An end mark counts only with content between it and the start point, so the
    // end of the sentence just read is passed over.
    int contentSeen = 0;
    int k = a - 1;
    for (; k >= 0; --k) {
        int r = bunend(text.charAt(k), text.mid(k + 1, 2), text.mid(k + 1, 4));
        if (r != 0 && contentSeen > 0) {
            k += r == 4 ? blankLineEnd : r;
            break;
        }
        if (isContent(text.at(k)))
            ++contentSeen;
    }
    if (k < 0)
        k = 0;
    box.setSelection(text.beforeLeftStep(k + 1), 0);
}
