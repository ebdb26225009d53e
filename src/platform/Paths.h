// Where the program lives and where the current user's local application data goes
#pragma once

#include <QString>

namespace kf::platform {

// Folder of the running program file, without a trailing "/" (except "/" itself).
QString programFolder();
// Test hook: point programFolder() at another folder ("" restores the real one).
void setProgramFolderForTests(const QString &folder);

// The user's local application-data folder: $XDG_DATA_HOME, else $HOME/.local/share, created
// (0700) when missing. Falls back to $HOME/.local/share when $XDG_DATA_HOME cannot be made;
// returns "" when neither exists nor can be made.
QString localAppDataFolder();

// The per-user configuration folder: $XDG_CONFIG_HOME, else $HOME/.config (not created here).
QString configFolder();

} // namespace kf::platform
