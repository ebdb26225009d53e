// Restarting the program after a profile switch or an import
#pragma once

namespace kf {

// Starts the program again with "/restart" and ends this process at once, without any window's
// unload step. A start that fails shows its reason in the user's language first.
[[noreturn]] void RestartProgram();

} // namespace kf
