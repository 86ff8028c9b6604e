#pragma once

#include <QString>
#include <sys/types.h>

// What a path that is not a regular file is ("a named pipe (FIFO)", "a folder"), for the
// line that says why it is not used.
QString kindOf(mode_t mode);

// The kind of what the path leads to when that is there but is not a regular file;
// empty for a regular file or nothing at all.
QString notRegularKind(const QString& path);
