#pragma once

#include <csignal>

// A reader that stops early (`| head -1`) closes the pipe the tool writes to. By default
// the next write would end the tool by a signal, silently and with status 141; with the
// signal ignored the write fails instead, and the tool says that it cannot write its
// output and ends with 1, as for any other output that cannot be written.
inline void reportClosedOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
}
