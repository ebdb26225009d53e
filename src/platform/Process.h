// Ending the process at once, without any window's unload steps
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kf::platform {

// Flushes standard streams and ends the process with the code; no unload step runs.
[[noreturn]] void endNow(int code = 0);

// Starts `program` on its own (it outlives this process) with `arguments` as an argument list,
// no shell, in `folder`. Returns "" when it started, else the reason.
QString startDetached(const QString &program, const QStringList &arguments, const QString &folder);
using StartDetachedHandler =
    std::function<QString(const QString &program, const QStringList &arguments, const QString &folder)>;
// Replaces what startDetached does (tests record the start); returns the one installed before.
// An empty function restores the real start.
StartDetachedHandler setStartDetachedHandler(StartDetachedHandler handler);

// Starts ProgramFolder/orv_kfold with the one argument "/restart" in ProgramFolder and ends
// this process at once. When the start fails, an error box comes first: `failureLead`, a line
// break and the reason; the process ends either way.
[[noreturn]] void restartProgram(const QString &failureLead);

// Test hook: replaces what endNow does (the replacement must not return normally, e.g. it
// throws); an empty function restores the real end.
void setEndNowHandlerForTests(std::function<void(int)> handler);

} // namespace kf::platform
