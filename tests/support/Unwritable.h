#pragma once

// Runs a piece of a test where the folder is not writable. An ordinary user gets a
// folder without write permission; root, whom permissions do not stop, runs the
// piece in a child process as the user "nobody" (the folder is made readable for
// it). The piece returns 0 for success; the result is what the piece returned.

#include <QFile>
#include <QString>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

inline int runWithFolderReadOnly(const QString& folder, const std::function<int()>& piece)
{
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions before = QFile::permissions(folder);
    QFile::setPermissions(folder, readOnly);
    int result = -1;
    if (geteuid() != 0) {
        result = piece();
    } else {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(100);
            _exit(piece());
        }
        int status = 0;
        waitpid(child, &status, 0);
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 101;
    }
    QFile::setPermissions(folder, before);
    return result;
}
