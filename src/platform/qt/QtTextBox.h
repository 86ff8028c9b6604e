#pragma once

#include "platform/TextBox.h"

#include <QObject>
#include <QTextCursor>

class MainTextEdit;
class QTextDocument;

// The main text box over a plain text editor. The editor keeps one paragraph
// separator per line break; the program counts CR LF. Offsets are converted with
// the document's block tree (block numbers and block positions), so a conversion
// costs a few tree look-ups however long the text is, and the text is never
// rescanned for it.
class QtTextBox : public QObject, public TextBox {
    Q_OBJECT
public:
    explicit QtTextBox(MainTextEdit* edit);

    QString text() const override;
    void setText(const QString& text) override;
    int length() const override;
    QString mid(int start, int length) const override;

    int selStart() const override;
    int selLength() const override;
    QString selectedText() const override;
    void setSelection(int start, int length) override;

    void setFocus() override;
    void setHighlight(int start, int length) override;
    void setKeyDownHook(KeyDownHook hook) override;
    void setPasteHook(PasteHook hook) override;

    // Beside a screen reader (on) a span the program selects is held, not selected (see
    // MainTextEdit::holdSelection).
    void setHoldsSelections(bool on);
    // A held span's command is done: the caret goes to the span's start and, with mark,
    // the reading mark shows the span. False when no span is held.
    bool showHeldSelection(bool mark);

    // The program's offset (CR LF) of an editor position, and back. An offset
    // between the CR and the LF of a line break falls on the line's end.
    int toOffset(int position) const;
    int toPosition(int offset) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextDocument* document() const;
    QTextCursor selection() const;

    MainTextEdit* edit_;
    KeyDownHook hook_;
    mutable QString text_; // the whole text with CR LF, while textKept_
    mutable bool textKept_ = false;
};
