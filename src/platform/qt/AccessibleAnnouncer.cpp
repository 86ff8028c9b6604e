#include "platform/qt/AccessibleAnnouncer.h"

#include <QAccessible>
#include <QWidget>

AccessibleAnnouncer::AccessibleAnnouncer(QObject* parent) : QObject(parent)
{
    restore_.setSingleShot(true);
    restore_.setInterval(heldMs);
    connect(&restore_, &QTimer::timeout, this, &AccessibleAnnouncer::restore);
}

void AccessibleAnnouncer::say(QWidget* focused, const QString& words)
{
    if (!focused || words.isEmpty())
        return;
    if (target_ && target_ != focused)
        restore();
    if (!target_) {
        target_ = focused;
        original_ = focused->accessibleDescription();
    }
    // A description the same as before would be no change, and nothing would be said.
    if (focused->accessibleDescription() == words)
        focused->setAccessibleDescription(QString());
    focused->setAccessibleDescription(words);
    restore_.start();
}

void AccessibleAnnouncer::restore()
{
    restore_.stop();
    if (target_)
        target_->setAccessibleDescription(original_);
    target_.clear();
    original_.clear();
}
