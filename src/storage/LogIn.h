// Profile tests used by the log-in window: does a configured or named profile exist?
#pragma once

#include <QString>

namespace kf {

// The config.txt key (section "user") names a profile whose marker dummy.dat exists.
bool ConfiguredUserExists(const QString &key);
// The profile's marker dummy.dat exists. An invalid name is no profile.
bool ProfileExists(const QString &name);
bool AdminProfileExists();

} // namespace kf
