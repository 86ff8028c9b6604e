#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Dialogs as Qt message, input and file boxes, titled "LIRAVO" (the file choosers by what
// they are for) and centred on the main window once it exists, which is active again when
// they close.
class QtDialogs : public Dialogs {
public:
    void setParentWindow(QWidget* window) { parent_ = window; }

    void message(const QString& text) override;
    bool question(const QString& text) override;
    QString input(const QString& prompt, const QString& defaultText) override;
    QString openFile(const QString& folder, const QStringList& filters) override;
    QString saveFile(const QString& suggested, const QStringList& filters) override;
    void beep() override;

private:
    void giveBack() const;

    QPointer<QWidget> parent_;
};
