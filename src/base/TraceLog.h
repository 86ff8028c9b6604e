#pragma once

#include <QFile>
#include <QString>

#include <functional>

// The diagnostic trace: off (mode 0), every call (mode 1), or only the operations
// sent to the speech character (mode 2, tags holding "*"). While it is off a call
// costs one comparison.
class TraceLog {
public:
    int traceMode() const { return mode_; }

    // Starts a new, empty log in the mode (1 or 2), closing any open one first.
    // Returns false and leaves tracing off when the file cannot be created.
    bool start(int mode, const QString& path);
    // Hands every line of the mode to the observer instead of a file, for a program
    // that shows the trace itself (liravo-read --print).
    using Observer = std::function<void(const QString& tag, const QString& text)>;
    void observe(int mode, Observer observer);
    // Closes the log (or drops the observer) and switches tracing off.
    void close();

    // One line: the tag, the text, two blanks, twenty plus signs, CR LF.
    void writeTrace(const QString& tag, const QString& text);

private:
    int mode_ = 0;
    QFile file_;
    Observer observer_;
};
