#pragma once

#include "platform/EventPump.h"

// Runs pending window events; ends the process on a fatal error.
class QtEventPump : public EventPump {
public:
    void processEvents() override;
    // Ends the process at once: the message has been shown, every setting was
    // stored when it changed, and the speech thread must not outlive a half-torn-down
    // program, so no clean-up runs.
    void endProgram(int exitCode) override;
};
