#pragma once

#include <QString>

class QAction;

// Gives a menu-bar entry a name for screen readers of its own. The entry may show an
// empty caption on screen (the function-key menu does) and still be announced by
// what it holds. The entry's menu carries the same name when it opens.
void setMenuBarItemAccessibleName(QAction* menuAction, const QString& name);

// Gives an entry of a menu a name for screen readers of its own, where its caption would
// mislead: the characters-per-read entry "1500" sets 2000, and is named so.
void setMenuItemAccessibleName(QAction* entry, const QString& name);
