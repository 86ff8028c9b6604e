#pragma once

#include <QFile>
#include <QString>

// The diagnostic trace: off (mode 0), every call (mode 1), or only the operations
// sent to the speech character (mode 2, tags holding "*"). While it is off a call
// costs one comparison.
class TraceLog {
public:
    int traceMode() const { return mode_; }

    // Starts a new, empty log in the mode (1 or 2), closing any open one first.
    // Returns false and leaves tracing off when the file cannot be created.
    bool start(int mode, const QString& path);
    // Closes the log and switches tracing off.
    void close();

    // One line: the tag, the text, two blanks, twenty plus signs, CR LF.
    void writeTrace(const QString& tag, const QString& text);

private:
    int mode_ = 0;
    QFile file_;
};
