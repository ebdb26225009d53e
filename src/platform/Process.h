// Ending the process at once, without any window's unload steps
#pragma once

#include <functional>

namespace kf::platform {

// Flushes standard streams and ends the process with the code; no unload step runs.
[[noreturn]] void endNow(int code = 0);

// Starts ProgramFolder/orv_kfold with the one argument "/restart" (an argument list, no
// shell) and ends this process at once. When the start fails, an error box comes first; the
// process ends either way.
[[noreturn]] void restartProgram();

// Test hook: replaces what endNow does (the replacement must not return normally, e.g. it
// throws); an empty function restores the real end.
void setEndNowHandlerForTests(std::function<void(int)> handler);

} // namespace kf::platform
