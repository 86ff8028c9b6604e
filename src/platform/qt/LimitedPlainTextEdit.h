#pragma once

#include <QPlainTextEdit>

// A plain text editor that holds at most maxLength characters, a line break
// counted as the two characters CR LF. Typing beyond the limit beeps and is
// dropped; pasted, dropped and composed text is cut to what still fits, as is
// text set by the program.
//
// Right and Left with a selection move as in the classic text box: one step right of
// the selection's end, one step left of its start. The arrow-key reading leaves a
// selection behind for exactly that step.
class LimitedPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedPlainTextEdit(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }
    // Characters held, each line break counted twice.
    int crlfLength() const;
    // Characters that may still come in place of the selection.
    int room() const;

    // The text with its line breaks as single "\n", cut so that it costs at most
    // room characters (a line break costs two); never splits a surrogate pair.
    static QString fitToRoom(const QString& text, int room);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Right or Left without modifiers over a selection; false for any other key.
    bool stepFromSelection(QKeyEvent* event);

    int maxLength_;
};
