/*
 * Gives menu-bar entries and menu entries a screen-reader name that differs from their caption.
 * Each setter stores the name as a property on the QAction and installs a Qt accessibility
 * factory. When Qt asks about any QAction carrying that property, the factory wraps it in
 * NamedMenuItem, bound to the first menu bar or menu holding it. NamedMenuItem then reports the
 * stored name, the entry's place and state, and one action that opens its menu or triggers it.
 */
#include "app/qt/NamedMenuBarItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// Only whether an action has this property decides whether the factory takes it.
const char* const nameProperty = "liravoAccessibleName";

// A menu-bar entry or a menu's entry as a screen reader sees it: like Qt's own menu
// item, with the name taken from the entry's property instead of its caption.
class NamedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NamedMenuItem(QWidget* owner, QAction* action)
        : owner_(owner), bar_(qobject_cast<QMenuBar*>(owner)), menu_(qobject_cast<QMenu*>(owner)), action_(action)
    {
    }

    bool isValid() const override { return owner_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    // An entry with a submenu has that menu as its only child.
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // Only the name is answered; every other text kind comes back empty.
        return t == QAccessible::Name && action_ ? action_->property(nameProperty).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = bar_ ? bar_->actionGeometry(action_) : menu_ ? menu_->actionGeometry(action_) : QRect();
        // actionGeometry is in the owner's coordinates, while screen readers expect screen ones:
        // an entry at (10,0) in a bar whose origin sits at (200,100) reports (210,100).
        return place.translated(owner_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !owner_->isVisible() || !action_->isVisible();
        s.focused = (bar_ ? bar_->activeAction() : menu_ ? menu_->activeAction() : nullptr) == action_;
        s.disabled = !action_->isEnabled();
        // Menu-bar entries always claim a popup, even without a menu.
        s.hasPopup = bar_ || action_->menu();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Menu-bar entries offer only showMenu, menu entries only press.
    QStringList actionNames() const override { return {bar_ ? showMenuAction() : pressAction()}; }
    void doAction(const QString& name) override
    {
        if (!isValid() || !action_->isEnabled())
            return;
        // Acts as a toggle: an open menu is closed, otherwise the entry is made active so its menu
        // opens.
        if (bar_ && name == showMenuAction()) {
            if (action_->menu() && action_->menu()->isVisible())
                action_->menu()->hide();
            else
                bar_->setActiveAction(action_);
        } else if (menu_ && name == pressAction()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> owner_;
    QPointer<QMenuBar> bar_;
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

QAccessibleInterface* namedMenuBarItems(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    // Anything that isn't a named QAction gets nullptr, leaving it to Qt's other factories.
    if (className != QLatin1String("QAction") || !action || !action->property(nameProperty).isValid())
        return nullptr;
    // Bound to the first menu bar or menu found; an action on neither gets no interface.
    for (QObject* owner : action->associatedObjects())
        if (qobject_cast<QMenuBar*>(owner) || qobject_cast<QMenu*>(owner))
            return new NamedMenuItem(static_cast<QWidget*>(owner), action);
    return nullptr;
}

void installNamedMenuItems()
{
    // Installed once for the whole program, however many windows ask.
    QAccessible::removeFactory(namedMenuBarItems);
    QAccessible::installFactory(namedMenuBarItems);
}

} // namespace

void setMenuBarItemAccessibleName(QAction* menuAction, const QString& name)
{
    menuAction->setProperty(nameProperty, name);
    // The menu it opens gets the same name, so the popup is announced alike.
    if (QMenu* menu = menuAction->menu())
        menu->setAccessibleName(name);
    installNamedMenuItems();
}

void setMenuItemAccessibleName(QAction* entry, const QString& name)
{
    entry->setProperty(nameProperty, name);
    installNamedMenuItems();
}
