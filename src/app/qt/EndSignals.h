#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// The ends that do not come through the window: SIGTERM (logout, shutdown, `kill`),
// SIGHUP (the terminal or the session gone) and SIGINT (Ctrl+C in a terminal). Each is
// handed to the event loop, where `end` runs as the menu's end does, so that what the end
// stores is stored. The signal handler does nothing but write the signal's number into
// a pipe that the event loop watches.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(std::function<void()> end);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Catches the signals; false (the signals keep their default, immediate end) when
    // the pipe cannot be made. One object at a time.
    bool install();

private:
    void receive();

    std::function<void()> end_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> watch_;
};
