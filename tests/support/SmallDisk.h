#pragma once

// Runs a piece of a test in a folder on a disk of its own that holds only `bytes`: a
// tmpfs mounted in a mount namespace of a child process, so that nothing of it
// outlives the child, whatever happens. Needs the right to mount (root); without it
// the result is smallDiskUnavailable and the test says it was skipped. The piece
// returns 0 for success; the result is what it returned.

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr int smallDiskUnavailable = 77;

inline int runOnSmallDisk(qint64 bytes, const std::function<int(const QString& folder)>& piece)
{
    const pid_t child = fork();
    if (child == 0) {
        char folder[] = "/tmp/liravo-small-disk-XXXXXX";
        if (!mkdtemp(folder))
            _exit(smallDiskUnavailable);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        const bool mounted = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                             && mount("tmpfs", folder, "tmpfs", 0, options.constData()) == 0;
        int result = smallDiskUnavailable;
        if (mounted) {
            result = piece(QString::fromLocal8Bit(folder));
            umount(folder);
        }
        rmdir(folder);
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
