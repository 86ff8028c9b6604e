#pragma once

#include <QString>
#include <functional>
#include <optional>

// The main text box. Offsets are 0-based and count a line break as the two
// characters CR LF, as the rest of the program does, whatever the widget stores.
// Every method is called on the user-interface thread.
//
// The arrow keys move the caret as the classic text box does: Right goes one step
// right of the selection's end, Left one step left of the caret (the selection's
// start), any selection being dropped; a CR LF pair is one step, and the caret never
// stands between its CR and LF.
class TextBox {
public:
    // A key press before the widget applies it: key is a Qt::Key value, modifiers
    // Qt::KeyboardModifiers. Returning true swallows the key.
    using KeyDownHook = std::function<bool(int key, int modifiers)>;
    // The text that a paste from the clipboard puts in (Ctrl+V, Shift+Insert, the
    // context menu's Paste), in place of the clipboard's own; nothing when the clipboard
    // holds no text. The clipboard itself stays as it is.
    using PasteHook = std::function<std::optional<QString>()>;

    // Text that arrives with a longer line holds it as lines of this length (the
    // whole of the classic text box): a line of millions of characters would hold up
    // the window. Files are read the same way.
    static constexpr int longestLine = 65000;

    virtual ~TextBox() = default;

    // The whole text; costs time in proportion to its length.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // Costs no more for a long text than for a short one.
    virtual int length() const = 0;
    // The characters from offset start, at most length of them, cut at the ends of
    // the text. Costs time in proportion to length, not to the text's length, so
    // that a key handler can look around the caret in a long text.
    virtual QString mid(int start, int length) const = 0;

    // The caret is the selection's start; selLength is 0 without a selection.
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelection(int start, int length) = 0;

    virtual void setFocus() = 0;
    // Marks the text from start, length characters, as the words being said, and scrolls it
    // into view; the caret, the selection and the focus stay as they are, so that a screen
    // reader has nothing new to say. A length of 0 takes the mark away.
    // A text box that cannot mark text does nothing.
    virtual void setHighlight(int start, int length)
    {
        (void)start;
        (void)length;
    }
    virtual void setKeyDownHook(KeyDownHook hook) = 0;
    virtual void setPasteHook(PasteHook hook) = 0;
};
