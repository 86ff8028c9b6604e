/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call of the end callback on the event loop. install
 * makes a non-blocking pipe, stores its write end in the global, watches the read end with a
 * socket notifier and installs onEndSignal for each signal. The handler writes one byte, and
 * receive drains the pipe and runs the callback. The destructor restores the default handlers
 * before closing the pipe, so no later signal writes to a closed descriptor.
 */
#include "app/qt/EndSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array caught = {SIGTERM, SIGHUP, SIGINT};

// Where the handler writes: a signal handler can reach nothing but a global, and may
// call nothing but what is safe there (write).
volatile sig_atomic_t signalPipe = -1;

extern "C" void onEndSignal(int number)
{
    // write can change errno, and the code the signal interrupted may be in the middle of reading
    // it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> end)
    : end_(std::move(end))
{
}

EndSignals::~EndSignals()
{
    if (pipe_[1] < 0)
        return;
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (const int number : caught)
        ::sigaction(number, &standard, nullptr);
    signalPipe = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

bool EndSignals::install()
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    signalPipe = pipe_[1];
    watch_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(watch_.get(), &QSocketNotifier::activated, this, &EndSignals::receive);
    struct sigaction handler {};
    handler.sa_handler = onEndSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (const int number : caught)
        ::sigaction(number, &handler, nullptr);
    return true;
}

void EndSignals::receive()
{
    unsigned char numbers[16];
    // Reads until the non-blocking pipe is empty, so signals that arrive together give one call of
    // end_.
    while (::read(pipe_[0], numbers, sizeof numbers) > 0) {
    }
    end_();
}
