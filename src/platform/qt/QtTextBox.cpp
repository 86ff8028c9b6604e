#include "platform/qt/QtTextBox.h"

#include "platform/qt/MainTextEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// In one pass: QString::replace moves the rest of the text once for every thousand line
// breaks, seconds for a text of millions of lines.
QString withCrLf(const QString& text, QChar lineBreak = QChar::ParagraphSeparator)
{
    const qsizetype breaks = text.count(lineBreak);
    if (breaks == 0)
        return text;
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : text) {
        if (c == lineBreak) {
            *to++ = u'\r';
            *to++ = u'\n';
        } else {
            *to++ = c;
        }
    }
    return out;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

// Right or Left alone, which step from a held span as from a selection.
bool isPlainStep(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Right || key.key() == Qt::Key_Left) && !(key.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

QtTextBox::QtTextBox(MainTextEdit* edit) : QObject(edit), edit_(edit)
{
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        textKept_ = false;
        text_.clear();
    });
    edit_->installEventFilter(this);
    // Mouse presses reach the editor's viewport, not the editor itself.
    edit_->viewport()->installEventFilter(this);
}

QTextDocument* QtTextBox::document() const
{
    return edit_->document();
}

QString QtTextBox::text() const
{
    // Kept until the text changes: Read and the keys ask for the whole text, and a paste of
    // tens of megabytes would cost them a copy each time.
    if (!textKept_) {
        text_ = withCrLf(document()->toRawText());
        textKept_ = true;
    }
    return text_;
}

void QtTextBox::setText(const QString& text)
{
    const QString stored = MainTextEdit::asParagraphs(text);
    edit_->setPlainText(stored);
    text_ = withCrLf(stored, u'\n');
    textKept_ = true;
}

int QtTextBox::length() const
{
    return edit_->crlfLength();
}

QString QtTextBox::mid(int start, int length) const
{
    const int total = this->length();
    const int first = std::clamp(start, 0, total);
    const int last = std::clamp(first + std::max(length, 0), first, total);
    if (first == last)
        return {};
    // An offset on the LF of a line break has no editor position of its own: take the
    // whole break and drop its CR at the start, or its LF at the end.
    const int from = toPosition(first);
    const bool startsOnLf = toOffset(from) != first;
    const int endPosition = toPosition(last);
    const bool endsOnLf = toOffset(endPosition) != last;
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(endPosition + (endsOnLf ? 1 : 0), QTextCursor::KeepAnchor);
    QString piece = withCrLf(cursor.selectedText());
    if (startsOnLf)
        piece.remove(0, 1);
    if (endsOnLf)
        piece.chop(1);
    return piece;
}

int QtTextBox::toOffset(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return position + std::max(0, block.blockNumber());
}

int QtTextBox::toPosition(int offset) const
{
    if (offset <= 0)
        return 0;
    const QTextDocument* doc = document();
    const int lastPosition = doc->characterCount() - 1;
    // The line that holds the offset has as many breaks before it as its number:
    // at most the number of the block at the same editor position, at least the
    // number of the block that many positions further back. Search between them.
    int high = std::max(0, doc->findBlock(std::min(offset, lastPosition)).blockNumber());
    int low = std::max(0, doc->findBlock(std::clamp(offset - high, 0, lastPosition)).blockNumber());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    return block.position() + std::min(offset - block.position() - low, block.length() - 1);
}

// A span held beside a screen reader counts as the selection.
QTextCursor QtTextBox::selection() const
{
    if (!edit_->hasHeldSelection())
        return edit_->textCursor();
    QTextCursor held(document());
    held.setPosition(edit_->heldFrom());
    held.setPosition(edit_->heldTo(), QTextCursor::KeepAnchor);
    return held;
}

int QtTextBox::selStart() const
{
    return toOffset(selection().selectionStart());
}

int QtTextBox::selLength() const
{
    const QTextCursor cursor = selection();
    return toOffset(cursor.selectionEnd()) - toOffset(cursor.selectionStart());
}

QString QtTextBox::selectedText() const
{
    return withCrLf(selection().selectedText());
}

void QtTextBox::setSelection(int start, int length)
{
    // Like the classic text box: a start past the end goes to the end, a length past
    // the end is cut there; the caret ends at the selection's end.
    const int total = this->length();
    const int first = std::clamp(start, 0, total);
    const int last = std::clamp(first + std::max(length, 0), first, total);
    if (edit_->holdsSelections() && last > first) {
        edit_->holdSelection(toPosition(first), toPosition(last));
        return;
    }
    edit_->dropHeldSelection();
    QTextCursor cursor(document());
    cursor.setPosition(toPosition(first));
    cursor.setPosition(toPosition(last), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void QtTextBox::setHoldsSelections(bool on)
{
    edit_->setHoldsSelections(on);
}

bool QtTextBox::showHeldSelection(bool mark)
{
    if (!edit_->hasHeldSelection())
        return false;
    const int from = toOffset(edit_->heldFrom());
    const int to = toOffset(edit_->heldTo());
    if (edit_->textCursor().position() != edit_->heldFrom() || edit_->textCursor().hasSelection()) {
        QTextCursor caret(document());
        caret.setPosition(edit_->heldFrom());
        edit_->setTextCursor(caret);
    }
    if (mark)
        setHighlight(from, to - from);
    return true;
}

void QtTextBox::setFocus()
{
    edit_->activateWindow();
    edit_->setFocus(Qt::OtherFocusReason);
}

void QtTextBox::setHighlight(int start, int length)
{
    QList<QTextEdit::ExtraSelection> marks;
    const int total = this->length();
    if (start >= 0 && length > 0 && start < total) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(toPosition(start));
        mark.cursor.setPosition(toPosition(std::min(start + length, total)), QTextCursor::KeepAnchor);
        // Dark text on light yellow: seen by eyes that see little, whatever the theme.
        mark.format.setBackground(QColor(255, 236, 120));
        mark.format.setForeground(Qt::black);
        marks << mark;
        // Scrolled by the scroll bar alone (a line at a time in this editor), never by the
        // caret: the words being said stand two lines below the top.
        QTextCursor first(document());
        first.setPosition(mark.cursor.selectionStart());
        const QRect at = edit_->cursorRect(first);
        if (at.top() < 0 || at.bottom() > edit_->viewport()->height()) {
            const QTextBlock block = first.block();
            const QTextLine line = block.layout()->lineForTextPosition(first.positionInBlock());
            const int lineNumber = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
            edit_->verticalScrollBar()->setValue(std::max(lineNumber - 2, 0));
        }
    }
    edit_->setExtraSelections(marks);
}

void QtTextBox::setKeyDownHook(KeyDownHook hook)
{
    hook_ = std::move(hook);
}

void QtTextBox::setPasteHook(PasteHook hook)
{
    edit_->setPasteText(std::move(hook));
}

bool QtTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (hook_ && hook_(key->key(), int(key->modifiers())))
            return true;
        if (!isModifierKey(key->key()) && !isPlainStep(*key))
            edit_->dropHeldSelection(); // a held span goes with any key but the step from it
    } else if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonPress) {
        edit_->dropHeldSelection();
    }
    return QObject::eventFilter(watched, event);
}
