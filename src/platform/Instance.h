// Per-user single-instance lock: the named mutex of the Windows program as a lock file
#pragma once

#include <QString>

namespace kf::platform {

// The lock file for a name: $XDG_RUNTIME_DIR/<name>.lock, or, without a usable runtime folder,
// <temp>/keyfold-<uid>/<name>.lock in a folder of mode 0700 that the user owns.
QString instanceLockPath(const QString &name);

// True when another process holds the lock of that name: an exclusive, non-blocking lock on a
// fresh descriptor fails. The test itself holds nothing afterwards; it is a probe for watching
// a running program, not the start-up rule (which must test and hold in one step).
bool anotherInstanceRuns(const QString &name);

enum class InstanceLock {
    Held,        // this process holds the lock until it ends (the kernel drops it then, also after
                 // a crash)
    Busy,        // another process holds it
    Unavailable, // the lock file cannot be opened: start-up goes on without a lock
};

// The single-instance rule in one step: an exclusive, non-blocking lock, taken once and held for
// the whole run, so that of several starts at the same moment exactly one gets it.
InstanceLock takeInstanceLock(const QString &name);

// The same, tried again until the lock is free or `milliseconds` have passed: a restarted
// program waits for the ending one to let go.
InstanceLock waitForInstanceLock(const QString &name, int milliseconds);

// Test hook: gives up the held lock, so that a later test starts as a new process would.
void releaseInstanceLockForTests();

} // namespace kf::platform
