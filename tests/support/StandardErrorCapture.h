#pragma once

// Collects what the code under test writes to standard error (file descriptor 2)
// while the capture lives; standard error is given back when it ends.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <unistd.h>

class StandardErrorCapture {
public:
    StandardErrorCapture()
        : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_)
            ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        if (file_)
            std::fclose(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Everything written so far.
    QString text() const
    {
        std::fflush(stderr);
        QByteArray bytes;
        if (!file_)
            return {};
        const off_t end = ::lseek(::fileno(file_), 0, SEEK_END);
        bytes.resize(qsizetype(end));
        if (end > 0 && ::pread(::fileno(file_), bytes.data(), std::size_t(end), 0) != end)
            return {};
        return QString::fromUtf8(bytes);
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};
