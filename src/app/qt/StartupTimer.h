#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// For the start-up benchmark: when LIRAVO_STARTUP_BENCH is set, prints the time from
// the program's start to the main window's first exposure ("startup_ms=12.3") and
// ends the program. Otherwise it does nothing.
class StartupTimer : public QObject {
    Q_OBJECT
public:
    StartupTimer();
    void reportWhenShown(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer elapsed_;
    bool active_;
};
