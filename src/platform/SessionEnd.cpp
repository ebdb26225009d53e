// Termination signals turned into a call on the event-loop thread through a self-pipe
#include "platform/SessionEnd.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kf::platform {
namespace {

int g_pipe[2] = {-1, -1};

std::function<void()> &storedHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Runs inside the signal: only write(2), which is async-signal-safe. A full pipe already holds
// a pending request, so a failed write loses nothing.
extern "C" void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void drainPipe()
{
    char buffer[64];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void onPipeReadable()
{
    static bool running = false;
    drainPipe();
    if (running)
        return; // a request while the handler runs (e.g. inside a modal box) is ignored
    running = true;
    const std::function<void()> handler = storedHandler();
    if (handler)
        handler();
    drainPipe(); // requests that came while it ran are ignored too
    running = false;
}

} // namespace

void onTerminationRequest(std::function<void()> handler)
{
    storedHandler() = std::move(handler);
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    // The notifier goes with the application object; a later application gets a new one.
    static QPointer<QSocketNotifier> notifier;
    if (!notifier) {
        notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, app, [] { onPipeReadable(); });
    }

    struct sigaction action
    {
    };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace kf::platform
