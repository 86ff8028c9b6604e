#pragma once

#include <QString>
#include <QStringView>

class TextBox;

// The text box's text as a key handler sees it: read piece by piece around the
// places the handler looks at, never as a whole, so that a key costs the same in a
// long text as in a short one. Good for one handler call; the text must not change
// meanwhile.
class TextWindow {
public:
    explicit TextWindow(const TextBox& box);

    int length() const { return length_; }

    // The character at the offset; a null QChar outside the text.
    QChar at(int offset);
    // The character at the offset as a text, "" outside the text.
    QString charAt(int offset);
    // Up to n characters from the offset, cut at the ends of the text.
    QString mid(int offset, int n);
    // The offset of the first `what` at or after `from`, or -1.
    int indexOf(QStringView what, int from);

    // Where to put the caret so that the Left key's own step lands at offset - 1. The
    // caret cannot stand between the CR and LF of a line break: there it goes past
    // the LF, and the step back passes the whole break.
    int beforeLeftStep(int offset);

private:
    // Pieces start at multiples of this; a handler's scan seldom needs more than one.
    static constexpr int pieceLength = 1024;

    const TextBox& box_;
    int length_;
    int pieceStart_ = -1;
    QString piece_;
};
