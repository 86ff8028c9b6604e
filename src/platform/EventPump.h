#pragma once

// Lets pending window events run, so that a Stop pressed during a reading is seen.
// Also ends the program when a fatal error is reported.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Ends the program at once with the exit code (after a fatal message).
    virtual void endProgram(int exitCode) = 0;
};
