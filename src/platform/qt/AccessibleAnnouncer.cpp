/*
 * Speaks words by showing a one-pixel AnnouncementBox whose accessible name is the words. The
 * factory gives it the notification role, say() creates it in the target window and shows it anew,
 * and a single-shot timer hides it heldMs later.
 */
#include "platform/qt/AccessibleAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* notifications(const QString& className, QObject* object)
{
    if (className == QLatin1StringView("AnnouncementBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

AnnouncementBox::AnnouncementBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    // Removing first keeps the factory installed once, however many boxes are made.
    QAccessible::removeFactory(notifications); // once for the whole program
    QAccessible::installFactory(notifications);
}

AccessibleAnnouncer::AccessibleAnnouncer(QObject* parent) : QObject(parent)
{
    withdraw_.setSingleShot(true);
    withdraw_.setInterval(heldMs);
    connect(&withdraw_, &QTimer::timeout, this, &AccessibleAnnouncer::withdraw);
}

AccessibleAnnouncer::~AccessibleAnnouncer()
{
    delete box_.data();
}

void AccessibleAnnouncer::say(QWidget* window, const QString& words)
{
    if (!window || words.isEmpty())
        return;
    window = window->window();
    // The box belongs to one top-level window, and a different window gets a fresh box.
    if (!box_ || box_->parentWidget() != window) {
        delete box_.data();
        box_ = new AnnouncementBox(window);
    }
    // It appears anew for every announcement: appearing is what is said.
    box_->hide();
    box_->setAccessibleName(words);
    box_->show();
    box_->raise();
    withdraw_.start();
}

void AccessibleAnnouncer::withdraw()
{
    if (box_)
        box_->hide();
}
