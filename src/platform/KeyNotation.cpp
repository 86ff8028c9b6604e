/*
 * Turns the key notation into a list of keystrokes in one left-to-right pass. Modifier signs pile
 * up and apply to the next key only, or, when they come before "(", to every key until ")". Braces
 * go to readBraced, which looks names up in the table or as F1 to F16 and repeats a stroke by its
 * count. Any other character becomes a stroke of its own.
 */
#include "platform/KeyNotation.h"

#include <Qt>
#include <array>
#include <utility>

namespace {

struct NamedKey {
    const char* name;
    Qt::Key key;
};

// Names of the key notation, with their Qt keys.
constexpr std::array namedKeys = {
    NamedKey{"BACKSPACE",  Qt::Key_Backspace}, NamedKey{"BKSP",     Qt::Key_Backspace},
    NamedKey{"BS",         Qt::Key_Backspace}, NamedKey{"BREAK",    Qt::Key_Pause},
    NamedKey{"CAPSLOCK",   Qt::Key_CapsLock},  NamedKey{"DELETE",   Qt::Key_Delete},
    NamedKey{"DEL",        Qt::Key_Delete},    NamedKey{"DOWN",     Qt::Key_Down},
    NamedKey{"END",        Qt::Key_End},       NamedKey{"ENTER",    Qt::Key_Return},
    NamedKey{"ESC",        Qt::Key_Escape},    NamedKey{"HELP",     Qt::Key_Help},
    NamedKey{"HOME",       Qt::Key_Home},      NamedKey{"INSERT",   Qt::Key_Insert},
    NamedKey{"INS",        Qt::Key_Insert},    NamedKey{"LEFT",     Qt::Key_Left},
    NamedKey{"NUMLOCK",    Qt::Key_NumLock},   NamedKey{"PGDN",     Qt::Key_PageDown},
    NamedKey{"PGUP",       Qt::Key_PageUp},    NamedKey{"PRTSC",    Qt::Key_Print},
    NamedKey{"RIGHT",      Qt::Key_Right},     NamedKey{"SCROLLLOCK", Qt::Key_ScrollLock},
    NamedKey{"TAB",        Qt::Key_Tab},       NamedKey{"UP",       Qt::Key_Up},
};

int modifierOf(QChar c)
{
    switch (c.unicode()) {
    case '+': return Qt::ShiftModifier;
    case '^': return Qt::ControlModifier;
    case '%': return Qt::AltModifier;
    default: return 0;
    }
}

// A typed character: printable ASCII keys share their code with Qt::Key (letters
// in upper case); other characters travel as text only.
KeyStroke characterStroke(QChar c, int modifiers)
{
    const QChar upper = c.toUpper();
    // 'a' becomes 'A' (0x41, Qt::Key_A); 'あ' becomes Qt::Key_unknown with the text 'あ'.
    const int key = (upper.unicode() >= 0x20 && upper.unicode() < 0x7F) ? int(upper.unicode()) : int(Qt::Key_unknown);
    // A control chord types nothing; the widget reads it as a command (Ctrl+V pastes).
    const QString text = (modifiers & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : QString(c);
    // Shift alone keeps the text as typed: "+a" gives Qt::Key_A with Shift and the text "a".
    return {key, modifiers, text};
}

std::pair<int, QString> namedKey(const QString& name)
{
    const QString upper = name.toUpper();
    for (const NamedKey& k : namedKeys)
        if (upper == QLatin1String(k.name))
            return {k.key, k.key == Qt::Key_Return ? QStringLiteral("\r") : QString()};
    if (upper.size() >= 2 && upper.at(0) == QLatin1Char('F')) {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        // "F12" gives Qt::Key_F1 + 11; "F", "F0" and "F17" name no key.
        if (ok && n >= 1 && n <= 16)
            return {Qt::Key_F1 + n - 1, QString()};
    }
    return {0, QString()};
}

// "{NAME count}" or "{c}": appends the strokes, returns the index after "}".
qsizetype readBraced(const QString& keys, qsizetype i, int modifiers, QList<KeyStroke>& out)
{
    // "{}}" names the closing brace itself.
    qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
    // With no closing brace, the rest of the text is the body, and the returned index ends the
    // parse.
    if (close < 0)
        close = keys.size();
    QString body = keys.mid(i + 1, close - i - 1);
    int count = 1;
    const qsizetype blank = body.lastIndexOf(QLatin1Char(' '));
    // For "{LEFT 3}" the last blank is at 4, the count is 3 and the body is LEFT. A count that is
    // not a number stays in the body, which then names nothing; a count of 0 adds no stroke.
    if (blank > 0) {
        bool ok = false;
        const int n = body.mid(blank + 1).toInt(&ok);
        if (ok && n >= 0) {
            count = n;
            body.truncate(blank);
        }
    }
    KeyStroke stroke;
    // One character is typed as itself, so "{+}" and "{~}" give '+' and '~', not Shift or Enter.
    if (body.size() == 1) {
        stroke = characterStroke(body.at(0), modifiers);
    } else {
        const auto [key, text] = namedKey(body);
        if (key == 0)
            return close + 1;
        // A modified named key types nothing: "^{ENTER}" has no text.
        stroke = {key, modifiers, modifiers ? QString() : text};
    }
    for (int n = 0; n < count; ++n)
        out << stroke;
    return close + 1;
}

} // namespace

QList<KeyStroke> parseKeyNotation(const QString& keys)
{
    QList<KeyStroke> out;
    int modifiers = 0;
    int groupModifiers = 0;
    bool inGroup = false;
    qsizetype i = 0;
    while (i < keys.size()) {
        const QChar c = keys.at(i);
        const int current = modifiers | groupModifiers;
        if (const int m = modifierOf(c)) {
            modifiers |= m;
            ++i;
            continue;
        }
        // A '(' inside a group and a ')' outside one are typed as characters.
        if (c == QLatin1Char('(') && !inGroup) {
            inGroup = true;
            // "^(ab)" gives Ctrl+A and Ctrl+B; signs inside the group add to it for one key, so
            // "^(+a)" gives Ctrl+Shift+A.
            groupModifiers = modifiers;
            modifiers = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')') && inGroup) {
            inGroup = false;
            groupModifiers = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            i = readBraced(keys, i, current, out);
        } else if (c == QLatin1Char('~')) {
            out << KeyStroke{Qt::Key_Return, current, current ? QString() : QStringLiteral("\r")};
            ++i;
        } else {
            out << characterStroke(c, current);
            ++i;
        }
        // "+ab" gives Shift+A and then a plain B; signs at the very end of the text are dropped.
        modifiers = 0;
    }
    return out;
}
