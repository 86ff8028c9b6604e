#pragma once

#include <QString>
#include <functional>

// The main text box. Offsets are 0-based and count a line break as the two
// characters CR LF, as the rest of the program does, whatever the widget stores.
// Every method is called on the user-interface thread.
class TextBox {
public:
    // A key press before the widget applies it: key is a Qt::Key value, modifiers
    // Qt::KeyboardModifiers. Returning true swallows the key.
    using KeyDownHook = std::function<bool(int key, int modifiers)>;

    // Text that arrives with a longer line holds it as lines of this length (the
    // whole of the classic text box): a line of millions of characters would hold up
    // the window. Files are read the same way.
    static constexpr int longestLine = 65000;

    virtual ~TextBox() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int length() const = 0;

    // The caret is the selection's start; selLength is 0 without a selection.
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelection(int start, int length) = 0;

    virtual void setFocus() = 0;
    virtual void setKeyDownHook(KeyDownHook hook) = 0;
};
