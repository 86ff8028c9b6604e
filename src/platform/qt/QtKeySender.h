#pragma once

#include "platform/KeySender.h"

#include <QObject>

// Keystrokes queued as window events: each one reaches the widget that has the
// focus when the program next lets events run, as typed keys would.
class QtKeySender : public QObject, public KeySender {
    Q_OBJECT
public:
    void send(const QString& keys) override;

protected:
    void customEvent(QEvent* event) override;
};
