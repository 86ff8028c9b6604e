#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Says a few words through the screen reader without moving the focus. Qt of this version
// has no announcement of its own, and the name or description of the focused widget, when
// it changes, reaches the screen reader as a reference to the widget instead of the words,
// which Orca does not say. A notification that appears is said at once: the words are the
// name of a notification of a pixel's size that appears in the window that has the focus,
// and goes again a moment later. Nothing goes to the clipboard.
class AccessibleAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit AccessibleAnnouncer(QObject* parent = nullptr);
    ~AccessibleAnnouncer() override;

    // The same words twice in a row are said twice.
    void say(QWidget* window, const QString& words);

    // How long the notification stays.
    static constexpr int heldMs = 1500;

private:
    void withdraw();

    QPointer<QWidget> box_;
    QTimer withdraw_;
};

// The notification itself: a screen reader sees its role as a notification and its
// accessible name as the words.
class AnnouncementBox : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncementBox(QWidget* parent);
};
