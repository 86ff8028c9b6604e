#pragma once

#include <QLockFile>
#include <QString>

// The lock that keeps a second copy of the program from running: a lock file in
// the user's runtime folder. A lock left by a copy that was killed is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& path = defaultPath());

    // True when this copy may run: it holds the lock, or the lock could not be made
    // at all (a broken runtime folder must not keep the program from starting).
    // False only while another copy holds it.
    bool acquire();
    void release() { file_.unlock(); }

    static QString defaultPath();

private:
    QLockFile file_;
};
