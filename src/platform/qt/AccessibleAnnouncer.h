#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Says a few words through the screen reader without moving the focus: the words become
// for a moment the accessible description of the widget that has the focus, which a
// screen reader presents at once (Qt of this version has no announcement of its own).
// The widget's own description comes back shortly after, so that the next time the
// widget gets the focus it is read as before. Nothing goes to the clipboard.
class AccessibleAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit AccessibleAnnouncer(QObject* parent = nullptr);

    // The same words twice in a row are said twice.
    void say(QWidget* focused, const QString& words);

    // How long the words stay the widget's description.
    static constexpr int heldMs = 1500;

private:
    void restore();

    QPointer<QWidget> target_;
    QString original_;
    QTimer restore_;
};
