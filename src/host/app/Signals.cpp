#include "host/app/Signals.h"

#include "host/functions/Host.h"

#include <csignal>

namespace halvo {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

void Catch(int number, void (*handler)(int), int flags)
{
    struct sigaction action {};
    // Whoever started the process with a signal ignored, as nohup does, meant it.
    if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigaction(number, &action, nullptr);
}

void Interrupt(int number)
{
    caughtSignal = number;
    Host::Cancel();
}

} // namespace

void CatchSignals()
{
    for (const int number : {SIGHUP, SIGINT, SIGTERM})
        Catch(number, Interrupt, static_cast<int>(SA_RESETHAND));
    // A handler, unlike ignoring, is not passed on to the viewer that may be started.
    for (const int number : {SIGPIPE, SIGXFSZ})
        Catch(
            number, [](int) {}, SA_RESTART);
}

bool IsInterrupted()
{
    return caughtSignal != 0;
}

void PassOnSignal()
{
    if (IsInterrupted())
        std::raise(caughtSignal);
}

} // namespace halvo
