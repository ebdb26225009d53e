// The desktop session's requests to save and to end, delivered to the program's handlers
#pragma once

#include <functional>

namespace kf::platform {

// `save` runs when the session asks the program to save its data (before a logout that the
// user or another program may still cancel): it must save and return, the program running on.
// `end` runs when the session has ended the program's event loop. Calling it again replaces
// both handlers. Needs a QGuiApplication.
void onDesktopSession(std::function<void()> save, std::function<void()> end);

// What the session's save request runs. Tests call it, as they cannot make a session manager.
void runSessionSave();

} // namespace kf::platform
