// Beep seam: the short warning sound of a command that found nothing to act on
#pragma once

#include <functional>

namespace kf::platform {

using BeepHandler = std::function<void()>;

// Sounds the desktop's warning beep. Without a window system installed nothing sounds.
void beep();

// Replaces the implementation (the desktop installs its beep, tests count); returns the one
// installed before. An empty function restores the silent fallback.
BeepHandler setBeepHandler(BeepHandler handler);

} // namespace kf::platform
