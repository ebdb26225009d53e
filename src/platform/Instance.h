// Per-user single-instance lock: the named mutex of the Windows program as a lock file
#pragma once

#include <QString>

namespace kf::platform {

// The lock file for a name: $XDG_RUNTIME_DIR/<name>.lock, or, without a usable runtime folder,
// <temp>/keyfold-<uid>/<name>.lock in a folder of mode 0700 that the user owns.
QString instanceLockPath(const QString &name);

// True when another process holds the lock of that name: an exclusive, non-blocking lock on a
// fresh descriptor fails. The test itself holds nothing afterwards.
bool anotherInstanceRuns(const QString &name);

// Takes a shared lock on the lock file and keeps it until the process ends (the kernel drops
// it then, also after a crash). A failure is passed over: start-up goes on without it.
void holdInstanceLock(const QString &name);

// Test hook: gives up the held lock, so that a later test starts as a new process would.
void releaseInstanceLockForTests();

} // namespace kf::platform
