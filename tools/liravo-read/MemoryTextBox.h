#pragma once

#include "platform/TextBox.h"

#include <algorithm>

// The text box of liravo-read: the text and a caret, nothing on screen. Line breaks
// are CR LF, as the program counts them.
class MemoryTextBox final : public TextBox {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override
    {
        text_ = text;
        start_ = length_ = 0;
    }
    int length() const override { return int(text_.size()); }
    QString mid(int start, int length) const override
    {
        const int first = std::clamp(start, 0, this->length());
        return text_.mid(first, std::clamp(length, 0, this->length() - first));
    }
    int selStart() const override { return start_; }
    int selLength() const override { return length_; }
    QString selectedText() const override { return text_.mid(start_, length_); }
    void setSelection(int start, int length) override
    {
        start_ = std::clamp(start, 0, this->length());
        length_ = std::clamp(length, 0, this->length() - start_);
    }
    void setFocus() override {}
    void setKeyDownHook(KeyDownHook) override {}
    void setPasteHook(PasteHook) override {}

private:
    QString text_;
    int start_ = 0;
    int length_ = 0;
};
