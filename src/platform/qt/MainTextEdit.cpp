/*
 * Sends every way text comes in through asParagraphs: input method commits and inserted MIME text
 * are rewritten before the base editor sees them, and a clipboard paste can be replaced by
 * pasteText_. A held span lives in heldFrom_ and heldTo_. stepFromSelection reads it ahead of a
 * real selection, and any document change clears it.
 */
#include "platform/qt/MainTextEdit.h"

#include "platform/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

} // namespace

MainTextEdit::MainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Any edit shifts positions, so a held span would point at the wrong text.
    connect(document(), &QTextDocument::contentsChange, this, [this] { dropHeldSelection(); });
}

void MainTextEdit::setHoldsSelections(bool on)
{
    holdsSelections_ = on;
    if (!on)
        dropHeldSelection();
}

void MainTextEdit::holdSelection(int from, int to)
{
    heldFrom_ = from;
    heldTo_ = to;
}

void MainTextEdit::dropHeldSelection()
{
    heldFrom_ = 0;
    heldTo_ = 0;
}

int MainTextEdit::crlfLength() const
{
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

QString MainTextEdit::asParagraphs(const QString& text)
{
    // Each character gives at most one, and each cut line holds at least longestLine - 1.
    QString out(text.size() + text.size() / (TextBox::longestLine - 1) + 1, Qt::Uninitialized);
    QChar* to = out.data();
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (isBreak(c)) {
            // A CR LF pair becomes one break, and a lone CR, LF or separator becomes one too.
            if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
                ++i;
            *to++ = u'\n';
            lineLength = 0;
            continue;
        }
        const qsizetype need = c.isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate() ? 2 : 1;
        // A pair that would overflow moves whole to the next line, so such a line holds
        // longestLine - 1 characters.
        if (lineLength + need > TextBox::longestLine) {
            *to++ = u'\n';
            lineLength = 0;
        }
        *to++ = c;
        if (need == 2)
            *to++ = chars[++i];
        lineLength += need;
    }
    out.truncate(to - out.constData());
    return out;
}

bool MainTextEdit::stepFromSelection(QKeyEvent* event)
{
    const bool right = event->key() == Qt::Key_Right;
    const bool held = hasHeldSelection();
    if ((!right && event->key() != Qt::Key_Left) || (event->modifiers() & ~Qt::KeypadModifier)
        || (!textCursor().hasSelection() && !held))
        return false;
    QTextCursor cursor = textCursor();
    // A held span wins over the editor's own selection and is dropped before the move.
    const int from = held ? heldFrom_ : cursor.selectionStart();
    const int to = held ? heldTo_ : cursor.selectionEnd();
    dropHeldSelection();
    cursor.setPosition(right ? to : from);
    cursor.movePosition(right ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter);
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

void MainTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (stepFromSelection(event))
        return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would store a line separator inside the paragraph, which the
        // rest of the program does not see as a line end: make it a plain line break.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, QStringLiteral("\r"));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MainTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString stored = asParagraphs(event->commitString());
    // Only text that asParagraphs changes goes through a rewritten event, which keeps the preedit
    // and attributes.
    if (stored == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent plain(event->preeditString(), event->attributes());
    plain.setCommitString(stored, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&plain);
}

void MainTextEdit::insertFromMimeData(const QMimeData* source)
{
    // The pointer comparison limits the hook to the clipboard's own data, so drops and the mouse
    // selection keep their text. When the hook gives nothing, the source's own text goes in below.
    if (pasteText_ && source && source == QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
        if (const std::optional<QString> text = pasteText_()) {
            QTextCursor cursor = textCursor();
            cursor.insertText(asParagraphs(*text));
            setTextCursor(cursor);
            return;
        }
    }
    // Data without text goes to the base class as it is.
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(asParagraphs(source->text()));
    setTextCursor(cursor);
}
