/*
 * Turns key notation into strokes and posts each one to this object as a private event; when the
 * event loop delivers a stroke, a press and then a release go straight to whichever widget has the
 * focus at that moment.
 */
#include "platform/qt/QtKeySender.h"

#include "platform/KeyNotation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Registered once during static initialisation, so the number differs from every other registered
// event type.
const QEvent::Type keyStrokeType = QEvent::Type(QEvent::registerEventType());

struct KeyStrokeEvent : QEvent {
    explicit KeyStrokeEvent(const KeyStroke& s) : QEvent(keyStrokeType), stroke(s) {}
    KeyStroke stroke;
};

// The focused widget; without an active window (an offscreen or just-started
// program) the focus widget of the top-level window that has one.
QWidget* focusTarget()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (QWidget* active = QApplication::activeWindow(); active && active->focusWidget())
        return active->focusWidget();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->focusWidget())
            return top->focusWidget();
    return nullptr;
}

} // namespace

void QtKeySender::send(const QString& keys)
{
    for (const KeyStroke& stroke : parseKeyNotation(keys))
        QCoreApplication::postEvent(this, new KeyStrokeEvent(stroke));
}

void QtKeySender::customEvent(QEvent* event)
{
    if (event->type() != keyStrokeType)
        return;
    const KeyStroke& s = static_cast<KeyStrokeEvent*>(event)->stroke;
    QWidget* target = focusTarget();
    // With no focused widget in any window, the stroke is dropped.
    if (!target)
        return;
    const auto modifiers = Qt::KeyboardModifiers(s.modifiers);
    // Both events are sent synchronously, so the target handles the whole stroke before the next
    // posted one arrives.
    QKeyEvent press(QEvent::KeyPress, s.key, modifiers, s.text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, s.key, modifiers, s.text);
    QApplication::sendEvent(target, &release);
}
