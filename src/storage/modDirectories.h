// Data folder and profile store: paths, folder trees, the profile list users.txt
#pragma once

#include "platform/VbError.h"
#include "storage/modIni2.h"

#include <QString>
#include <QStringList>

namespace kf {

// Fixed tail of the data folder under its base.
inline const QString DataFolderTail = QStringLiteral("Orv Studios/Keyfold 2008/data/");
inline const QString AdminProfile = QStringLiteral("Administrator");

// ProgramFolder (portable) or the local application-data folder, then DataFolderTail; ends in
// "/". Computed anew on every call.
QString DataFolder();

// True for a name that can stand as one folder below the data folder: not empty, no "/", "\",
// NUL or control character, not "." or "..", no leading or trailing blank or quote (either
// kind), only characters the code page holds, at most 254 characters: a name that reads back
// unchanged from config.txt and users.txt. Every other name is "no such profile" and never becomes a path.
bool IsValidProfileName(const QString &name);

// DataFolder + name + "/", or "" for a name that IsValidProfileName refuses.
QString ProfileFolder(const QString &name);

// DataFolder + "config.txt".
QString ConfigFilePath();
// DataFolder + "users.txt", the profile list.
QString UsersFilePath();
// ProfileFolder(name) + fileName, or "" for an invalid name.
QString ProfileFilePath(const QString &name, const QString &fileName);
// A key of section "user" in config.txt, read anew on every call ("" when missing).
QString ReadConfigValue(const QString &key);
// Writes a key of section "user" in config.txt; false when it was not written, and `reason`,
// when given, then receives why.
bool WriteConfigValue(const QString &key, const QString &value, platform::VbError *reason = nullptr);
// Writes several keys of section "user" in config.txt with one rewrite: all of them or none.
bool WriteConfigValues(const IniValues &values, platform::VbError *reason = nullptr);
// The profile named by `current` in config.txt, read anew on every call.
QString CurrentProfile();
// An option (s1..s5) of section "setts" in the current profile's cfg.txt, read anew on every
// call; "" when the file or the key is missing.
QString ReadProfileOption(const QString &key);
// Writes an option of section "setts" in the current profile's cfg.txt, the profile read anew.
bool WriteProfileOption(const QString &key, const QString &value);

// Creates every level of an absolute folder path; true when it exists afterwards. A relative
// path gives false.
bool CreateFolderPath(const QString &path);

// Deletes a folder with all its contents (one trailing "/" is dropped first); true when the
// folder existed and is gone. Otherwise `reason`, when given, receives why.
bool DeleteFolderTree(const QString &path, platform::VbError *reason = nullptr);

// Reads the profile list (one name per line). When the file cannot be read:
// - on the first run (no Administrator marker yet), creates the Administrator profile (folder,
//   config.txt, marker, users.txt, cfg.txt), stopping at the first step that fails; the list
//   then holds "Administrator". users.txt is written even when the marker could not be copied:
//   from the template, or as "Administrator" without one;
// - otherwise writes the list alone, made from the data folder: "Administrator", then every
//   other folder with a marker whose name is a valid profile name, in name order.
QStringList LoadUserList(const QString &path);

// Makes the profile's marker dummy.dat when it is missing: a copy of the template beside the
// program, or an empty file when the template is missing. True when the marker exists
// afterwards; the profile folder must exist.
bool CreateProfileMarker(const QString &name);

// Writes the names, each followed by CR LF, as the whole new file. False when it failed;
// `reason`, when given, then receives why.
bool SaveListToFile(const QString &path, const QStringList &names, platform::VbError *reason = nullptr);

// Reads the profile list for the log-in window. False when the file cannot be read; `names`
// then holds what was read (nothing for a missing file).
bool LoadComboFromFile(const QString &path, QStringList &names);

// Start-up care of the data tree: every folder and file in it loses the group and other
// permission bits, and the temporary copies that interrupted saves left in the data folder and
// the profile folders are removed. Only while no other instance runs, so that no save is under
// way.
void TidyDataTree();

// The file exists (also when it is empty).
bool FileExists(const QString &path);

} // namespace kf
