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

// Joins base and relative the way a Windows file system finds a path: each component of
// relative ("/" or "\" between them, empty ones skipped) names the entry of the folder reached
// so far that equals it, else the first one in name order that equals it ignoring case. From
// the first component with no such entry on, the rest is kept as given. For the Windows-style
// paths the program ships ("\languages\english\readme.txt") whose letter case differs from
// the files on disk ("languages/English"); it also finds them on a copy on a removable drive
// that ignores case. The result uses "/".
QString resolveCaseInsensitive(const QString &base, const QString &relative);

} // namespace kf::platform
