#pragma once

#include <QString>
#include <QStringList>

// Modal dialogs and the warning beep. Each dialog blocks until the user answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with one OK button.
    virtual void message(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text) = 0;
    // An input box; the empty text when cancelled.
    virtual QString input(const QString& prompt, const QString& defaultText) = 0;
    // The open-file chooser; the empty text when cancelled.
    virtual QString openFile(const QString& folder, const QStringList& filters) = 0;
    // The save-file chooser, offering `suggested` (a path) and the filters ("Name
    // (*.a *.b)"), the first chosen; the path chosen, or the empty text when cancelled.
    // A name typed without one of the chosen filter's extensions gets its first.
    virtual QString saveFile(const QString& suggested, const QStringList& filters) = 0;
    // The system's short warning sound; returns at once.
    virtual void beep() = 0;
};
