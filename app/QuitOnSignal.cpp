/*
 * Turns termination signals into an ordinary event loop exit by way of a pipe. The handler writes
 * one byte, the notifier wakes the event loop, and the slot there runs the callback and ends the
 * loop. The handlers are installed last, so the pipe and its notifier exist before a byte can be
 * written.
 */
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// Only a write is safe in a signal handler; the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void quitOnTerminationSignals(QCoreApplication &application, std::function<void()> beforeQuit)
{
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining read below
    // ends once the pipe is empty. On failure the signals keep their present handling.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application,
                     [&application, beforeQuit = std::move(beforeQuit)] {
                         char byte;
                         while (::read(signalPipe[0], &byte, 1) > 0) {
                         }
                         if (beforeQuit)
                             beforeQuit();
                         application.exit(0);
                     });
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
