/*
 * Enforces maxLength at each way text comes in. keyPressEvent checks typed keys against room(),
 * while inputMethodEvent and insertFromMimeData cut incoming text with fitToRoom. crlfLength and
 * room both count a block boundary as two characters, matching CR LF.
 */
#include "platform/qt/LimitedPlainTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

LimitedPlainTextEdit::LimitedPlainTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength)
{
}

int LimitedPlainTextEdit::crlfLength() const
{
    const QTextDocument* doc = document();
    // characterCount includes one closing paragraph separator, and each block after the first adds
    // one more for the LF: "ab" and "cd" in two blocks give 6 - 1 + 1 = 6, the length of
    // "ab\r\ncd".
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int LimitedPlainTextEdit::room() const
{
    const QTextCursor c = textCursor();
    const QTextDocument* doc = document();
    // A selection holds one break per block boundary it crosses. With maxLength 10, that text and
    // editor positions 1 to 4 selected ("b", the break, "c"), room is 10 - 6 + 3 + 1 = 8.
    const int breaks = doc->findBlock(c.selectionEnd()).blockNumber() - doc->findBlock(c.selectionStart()).blockNumber();
    const int selected = c.selectionEnd() - c.selectionStart() + breaks;
    return std::max(0, maxLength_ - crlfLength() + selected);
}

QString LimitedPlainTextEdit::fitToRoom(const QString& text, int room)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), std::max(room, 0)));
    int cost = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        // Every paragraph break the document knows becomes one "\n" (CR LF is one break).
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = QLatin1Char('\n');
        // A high surrogate costs 2 and brings the next character with it, so a cut never falls
        // inside a pair. With room 3, "a\r\nb" gives "a\n" (1 + 2), and "b" no longer fits.
        const int need = c == QLatin1Char('\n') ? 2 : (c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        if (cost + need > room)
            break;
        cost += need;
        out += c;
        if (need == 2 && c != QLatin1Char('\n'))
            out += text.at(++i);
    }
    return out;
}

bool LimitedPlainTextEdit::stepFromSelection(QKeyEvent* event)
{
    const bool right = event->key() == Qt::Key_Right;
    if ((!right && event->key() != Qt::Key_Left) || (event->modifiers() & ~Qt::KeypadModifier)
        || !textCursor().hasSelection())
        return false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(right ? cursor.selectionEnd() : cursor.selectionStart());
    // From the selection 3 to 7, Right sets the caret to 7, then 8. A block boundary is one editor
    // step, so a CR LF pair is crossed at once.
    cursor.movePosition(right ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter);
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (stepFromSelection(event))
        return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    // Only keys that put text in are limited. Enter costs two characters, and a key held with
    // Ctrl, Alt or Meta passes unchecked.
    const bool types = !command && ((!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))) || enter);
    if (types && (enter ? 2 : int(text.size())) > room()) {
        QApplication::beep();
        event->accept();
        return;
    }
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

void LimitedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString fitted = fitToRoom(event->commitString(), room());
    // The size stays the same only when nothing was cut or merged. Otherwise the commit string is
    // replaced, while the preedit and attributes pass through.
    if (fitted.size() == event->commitString().size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(fitToRoom(source->text(), room()));
    setTextCursor(cursor);
}
