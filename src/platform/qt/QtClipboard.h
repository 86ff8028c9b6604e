#pragma once

#include "platform/Clipboard.h"

// The desktop clipboard through Qt.
class QtClipboard : public Clipboard {
public:
    std::optional<QString> unicodeText() override;
    // The plain "text/plain" bytes exactly as another program left them.
    QByteArray rawText() override;
    void setText(const QString& text) override;
};
