#include "navigation/ArrowKeys.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "navigation/CharacterNames.h"
#include "navigation/KeyCodes.h"
#include "navigation/SentenceStep.h"
#include "navigation/StartPosition.h"
#include "navigation/TextWindow.h"
#include "platform/Dialogs.h"
#include "platform/KeySender.h"
#include "platform/TextBox.h"
#include "reading/Dispatch.h"
#include "reading/ReadCommand.h"
#include "sources/Paste.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <Qt>
#include <algorithm>

namespace {

// Characters that end a word, besides CR. Closing brackets, ".", "!", "?", ":", ";",
// the ideographic space and LF stay part of the word they follow.
constexpr CharSet wordDelims = u" [{\\(,\"｛。？！、：，（‘〈《「『【〔［｢";
constexpr int topEntry = 0; // the start-position menu's "先頭 "
constexpr QStringView lineBreak = u"\r\n";

bool endsWord(QChar c)
{
    return c == u'\r' || wordDelims.contains(c);
}

// CR, LF and tab count as blanks inside a word.
QChar asWordChar(QChar c)
{
    return c.unicode() < u' ' ? QChar(u' ') : c;
}

bool isBlankOrBreak(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

int leadingSpaces(const QString& word)
{
    int n = 0;
    while (n < word.size() && word.at(n) == u' ')
        ++n;
    return n;
}

// The character after the offset, a surrogate pair as one.
QString characterAfter(TextWindow& text, int p)
{
    const QChar c = text.at(p);
    if (c.isHighSurrogate() && text.at(p + 1).isLowSurrogate())
        return text.mid(p, 2);
    return text.charAt(p);
}

// The character before the offset, a surrogate pair as one.
QString characterBefore(TextWindow& text, int p)
{
    const QChar c = text.at(p - 1);
    if (c.isLowSurrogate() && text.at(p - 2).isHighSurrogate())
        return text.mid(p - 2, 2);
    return text.charAt(p - 1);
}

// The offset, or the one after it when it stands between the CR and LF of a line
// break: the text box's caret never stands there.
int offBreak(TextBox& box, int offset)
{
    return offset > 0 && box.mid(offset - 1, 2) == lineBreak ? offset + 1 : offset;
}

// Word mode, Right: the word after the caret with its leading blanks, up to the
// delimiter that ends it. A lone visible character is named instead, and the caret
// put just after it.
void readWordAfter(Context& ctx, TextBox& box, TextWindow& text, int p)
{
    genieSTOP(ctx, QStringLiteral("LBsub"));
    QString word;
    bool visible = false;
    int i = p;
    for (; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (endsWord(c) && visible)
            break;
        word += asWordChar(c);
        visible = visible || asWordChar(c) != u' ';
    }
    const QString trimmed = trimBlanks(word);
    if (trimmed.size() == 1) {
        mojiyomiJ(ctx, trimmed);
        box.setSelection(p + leadingSpaces(word) + 1, 0);
        return;
    }
    box.setSelection(p, i - p);
    leguSB(ctx);
}

// Word mode, Left: the word before the caret with its trailing blanks (the LF of a
// line break just before the caret is skipped). Afterwards the caret stands one past
// where the Left key's own step should land: behind the delimiter before the word,
// or behind the last visible character before blank delimiters.
void readWordBefore(Context& ctx, TextBox& box, TextWindow& text, int p)
{
    genieSUB(ctx, QStringLiteral("Stop"), QString(), QStringLiteral("LBsub"));
    const int q = text.at(p - 1) == u'\n' ? p : p + 1;
    QString reversed;
    bool visible = false;
    int i = q - 1; // 1-based: the character at offset i - 1
    for (; i >= 1; --i) {
        const QChar c = text.at(i - 1);
        if (endsWord(c) && visible)
            break;
        reversed += asWordChar(c);
        visible = visible || asWordChar(c) != u' ';
    }
    QString word = reversed;
    std::reverse(word.begin(), word.end());
    box.setSelection(i, 0);
    const QString trimmed = trimBlanks(word);
    if (trimmed.size() == 1) {
        mojiyomiJ(ctx, trimmed);
    } else {
        box.setSelection(i, int(word.size()));
        if (box.selLength() > 0)
            leguSB(ctx);
    }
    if (i == 0) {
        box.setSelection(0, 0);
        return;
    }
    int k = i; // 1-based, from the delimiter back
    while (k >= 1 && isBlankOrBreak(text.at(k - 1)))
        --k;
    box.setSelection(k >= 1 ? text.beforeLeftStep(k + 1) : 0, 0);
}

// False when the key's handling ends without the final focus.
bool rightKey(Context& ctx, TextBox& box, TextWindow& text, int p)
{
    if (p >= text.length()) {
        if (asktop(ctx) == 1)
            return false;
        ichiMN_Click(ctx, topEntry);
        // Queued behind this key: it arrives after the box has applied Right, undoes
        // that step and is read like any Left key.
        ctx.keys->send(QStringLiteral("{left}"));
        return false;
    }
    switch (ctx.state.readUnit) {
    case ReadUnit::sentence:
        bundown(ctx);
        return false;
    case ReadUnit::character:
        genieSTOP(ctx, QStringLiteral("LBsub"));
        mojiyomiJ(ctx, characterAfter(text, p));
        // The box steps right of the selection's end: just past the named character.
        if (p > 0)
            box.setSelection(p - 1, 1);
        else
            box.setSelection(0, 0);
        break;
    case ReadUnit::word:
        readWordAfter(ctx, box, text, p);
        break;
    default:
        break;
    }
    return true;
}

bool leftKey(Context& ctx, TextBox& box, TextWindow& text, int p)
{
    if (p <= 0) {
        resumeIfPaused(ctx, QStringLiteral("LRsub"));
        genieSUB(ctx, QStringLiteral("speak"), QStringLiteral(u"先頭です"), QStringLiteral("LRsub"));
        return false;
    }
    switch (ctx.state.readUnit) {
    case ReadUnit::sentence:
        bunup(ctx);
        return false;
    case ReadUnit::character:
        genieSTOP(ctx, QStringLiteral("LBsub"));
        mojiyomiJ(ctx, characterBefore(text, p));
        break;
    case ReadUnit::word:
        readWordBefore(ctx, box, text, p);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void watchTextBox(Context& ctx)
{
    ctx.textBox->setKeyDownHook([&ctx](int key, int modifiers) {
        Text1_KeyDown(ctx, keyCodeOf(key), modifiers);
        return false;
    });
    // Every paste of the text box converts the clipboard's letters on the way in.
    ctx.textBox->setPasteHook([&ctx] { return convClip(ctx); });
}

void Text1_KeyDown(Context& ctx, int keyCode, int modifiers)
{
    // A paste (Ctrl+V) sends the caret to the top, where the box then pastes the
    // converted clipboard text; a plain v typed in the middle of a word lands there.
    if (keyCode == keyCode::v && (modifiers & Qt::ControlModifier) != 0)
        ctx.textBox->setSelection(0, 0);
    LRsub(ctx, keyCode);
    ctx.textBox->setFocus();
}

void LRsub(Context& ctx, int keyCode)
{
    AppState& s = ctx.state;
    ctx.writeTrace(QStringLiteral("LRsub "), numText(keyCode));
    s.askTopAtEnd = true;
    TextBox& box = *ctx.textBox;
    TextWindow text(box);
    const int p = box.selStart();
    // The Esc that the program sends itself after focusing the text box must not pull
    // F2 back to the caret (the start of the segment just read).
    if (keyCode != keyCode::escape)
        s.lineSegmentEnd = p;
    bool goOn = true;
    if (keyCode == keyCode::right)
        goOn = rightKey(ctx, box, text, p);
    else if (keyCode == keyCode::left)
        goOn = leftKey(ctx, box, text, p);
    if (goOn)
        box.setFocus();
}

void CommandRIGHT_Click(Context& ctx)
{
    TextBox& box = *ctx.textBox;
    box.setFocus();
    const ReadUnit unit = ctx.state.readUnit;
    if (unit == ReadUnit::chunk)
        return;
    const int a = box.selStart();
    if (a < box.length()) {
        TextWindow text(box);
        const int named = int(characterAfter(text, a).size());
        LRsub(ctx, keyCode::right);
        int next = a;
        if (unit == ReadUnit::character) {
            next = a + named;
        } else if (unit == ReadUnit::word) {
            if (box.selLength() == 0)
                return; // a lone character was named; the caret stays behind it
            const int end = a + box.selLength();
            next = box.mid(end, 2) == lineBreak ? end + 2 : end + 1;
        } else {
            next = box.selStart() + box.selLength() + 1;
        }
        box.setSelection(offBreak(box, next), 0);
    }
    if (box.selStart() >= box.length() && asktop(ctx) != 1)
        ichiMN_Click(ctx, topEntry);
}

void CommandLEFT_Click(Context& ctx)
{
    TextBox& box = *ctx.textBox;
    box.setFocus();
    const ReadUnit unit = ctx.state.readUnit;
    if (unit == ReadUnit::chunk)
        return;
    const int p = box.selStart();
    if (p == 0) {
        ctx.dialogs->message(QStringLiteral(u"先頭です"));
        return;
    }
    box.setSelection(p, 0);
    LRsub(ctx, keyCode::left);
    if (unit == ReadUnit::character) {
        TextWindow text(box);
        box.setSelection(p - int(characterBefore(text, p).size()), 0);
    } else if (unit == ReadUnit::word) {
        int next = std::max(box.selStart() - 1, 0);
        if (box.mid(next, 1) == u"\n")
            next = std::max(next - 1, 0);
        box.setSelection(next, 0);
    } else {
        box.setSelection(box.selStart() - 1, 0);
    }
}
