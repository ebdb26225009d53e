// The close command: unload the main window, then the notification-area window, then end
#pragma once

namespace kf {

// Saves through the main window's unload, runs the notification-area window's unload and ends
// the process at once; no other window's unload step runs. Also what a termination request
// (SIGTERM, SIGINT, the end of the desktop session) does.
[[noreturn]] void RunCloseCommand();

} // namespace kf
