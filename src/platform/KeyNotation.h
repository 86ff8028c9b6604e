#pragma once

#include <QList>
#include <QString>

// One keystroke of the key notation the program writes ("{ESC}", "^V", "^{HOME}",
// "{left}"): a Qt::Key value, Qt::KeyboardModifiers, and the text the key types.
struct KeyStroke {
    int key = 0;
    int modifiers = 0;
    QString text;

    bool operator==(const KeyStroke&) const = default;
};

// Reads the key notation: "+" Shift, "^" Control, "%" Alt for the next key or
// "(group)", "~" Enter, "{NAME}" or "{NAME count}" for named keys (case does not
// matter), "{+}" and the like for the special characters themselves, any other
// character as itself. A name the notation does not know is skipped.
QList<KeyStroke> parseKeyNotation(const QString& keys);
