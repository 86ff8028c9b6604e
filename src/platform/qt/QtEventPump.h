#pragma once

#include "platform/EventPump.h"

#include <functional>

// Runs pending window events; ends the process when the program ends.
class QtEventPump : public EventPump {
public:
    // Runs just before the process ends (releasing the single-instance lock).
    void setLastWords(std::function<void()> lastWords) { lastWords_ = std::move(lastWords); }

    void processEvents() override;
    // Ends the process at once, as the program's end does wherever it is called: the
    // message has been shown and every setting was stored when it changed. No
    // destructors run, so the speech thread never meets a half-dismantled program.
    void endProgram(int exitCode) override;

private:
    std::function<void()> lastWords_;
};
