#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The system clipboard. Every call opens and closes the clipboard before it returns.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's Unicode text, or nothing when it holds no text.
    virtual std::optional<QString> unicodeText() = 0;
    // The clipboard's text as raw 8-bit bytes (another program's code page).
    virtual QByteArray rawText() = 0;
    // Empties the clipboard and puts the text on it.
    virtual void setText(const QString& text) = 0;
};
