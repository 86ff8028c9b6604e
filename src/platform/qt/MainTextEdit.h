#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <optional>

// The main text box's editor. It holds any amount of text: a whole paste, a whole
// file block. Whatever comes in (pasted, dropped, composed, set by the program) has
// each line break (CR LF, a lone CR or LF, a paragraph separator) stored as one
// paragraph break, which the program counts as CR LF, and a line longer than
// TextBox::longestLine cut into lines of that length: the editor lays out a line as
// a whole, and one of millions of characters would take minutes.
//
// Right and Left with a selection move as in the classic text box: one step right of
// the selection's end, one step left of its start. The arrow-key reading leaves a
// selection behind for exactly that step.
class MainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MainTextEdit(QWidget* parent = nullptr);

    // Characters held, each line break counted twice.
    int crlfLength() const;

    // The text a paste from the clipboard puts in, in place of the clipboard's own
    // (TextBox::PasteHook). A drop or a paste of the mouse selection is left alone.
    void setPasteText(std::function<std::optional<QString>()> text) { pasteText_ = std::move(text); }

    // The text as the editor stores it: line breaks as single "\n", long lines cut,
    // never inside a surrogate pair.
    static QString asParagraphs(const QString& text);

    // Beside a screen reader a span the program selects (the word or line being read, a
    // search hit) is held instead: it counts as the selection, but the editor shows no
    // selection and the caret stays where it is, so that the screen reader does not read
    // it out in a second voice. Right and Left step from a held span as from a selection;
    // any other key, a click or a change of the text lets it go. Editor positions.
    void setHoldsSelections(bool on);
    bool holdsSelections() const { return holdsSelections_; }
    void holdSelection(int from, int to);
    void dropHeldSelection();
    bool hasHeldSelection() const { return heldTo_ > heldFrom_; }
    int heldFrom() const { return heldFrom_; }
    int heldTo() const { return heldTo_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Right or Left without modifiers over a selection; false for any other key.
    bool stepFromSelection(QKeyEvent* event);

    std::function<std::optional<QString>()> pasteText_;
    bool holdsSelections_ = false;
    int heldFrom_ = 0;
    int heldTo_ = 0;
};
