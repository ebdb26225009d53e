// The close command: unload the main window, then the notification-area window, then end
#pragma once

namespace kf {

// Saves through the main window's unload, runs the notification-area window's unload and ends
// the process at once; no other window's unload step runs. Also what a termination request
// (SIGTERM, SIGINT, the end of the desktop session) does.
[[noreturn]] void RunCloseCommand();

// Termination signals and the end of the desktop session run the close command. The session's
// request to save (before a logout that may still be cancelled) saves the main window's entries
// and the program runs on.
void InstallEndHandlers();

} // namespace kf
