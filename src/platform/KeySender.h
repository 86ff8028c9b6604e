#pragma once

#include <QString>

// Keystrokes for the focused widget, written "{ESC}", "^V", "^{HOME}", "{left}".
// They are queued and arrive when the program next lets window events run.
class KeySender {
public:
    virtual ~KeySender() = default;
    virtual void send(const QString& keys) = 0;
};
