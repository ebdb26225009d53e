// Termination requests (SIGTERM, SIGINT, SIGHUP) delivered to the user-interface thread
#pragma once

#include <functional>

namespace kf::platform {

// Installs handlers for SIGTERM, SIGINT and SIGHUP that call `handler` on the thread that runs
// the Qt event loop (through a self-pipe; nothing unsafe runs inside the signal handler). The
// handler is expected to end the process; a second signal while it runs is ignored. Needs a
// QCoreApplication. Calling it again replaces the handler.
void onTerminationRequest(std::function<void()> handler);

} // namespace kf::platform
