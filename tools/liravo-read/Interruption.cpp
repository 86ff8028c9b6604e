#include "Interruption.h"

#include <csignal>
#include <initializer_list>

namespace {

// A signal handler can only leave a mark where the program looks: the one flag of
// the process, set by the handler and read by the loops that wait.
volatile std::sig_atomic_t caught = 0;

extern "C" void noteInterruption(int)
{
    caught = 1;
}

} // namespace

void watchInterruptions()
{
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool interrupted()
{
    return caught != 0;
}
