// Ending the process at once, without any window's unload steps
#pragma once

#include <QString>

#include <functional>

namespace kf::platform {

// Flushes standard streams and ends the process with the code; no unload step runs.
[[noreturn]] void endNow(int code = 0);

// Starts ProgramFolder/orv_kfold (through startProgram) with the one argument "/restart" in
// ProgramFolder and ends
// this process at once. When the start fails, an error box comes first: `failureLead`, a line
// break and the reason; the process ends either way.
[[noreturn]] void restartProgram(const QString &failureLead);

// Test hook: replaces what endNow does (the replacement must not return normally, e.g. it
// throws); an empty function restores the real end.
void setEndNowHandlerForTests(std::function<void(int)> handler);

} // namespace kf::platform
