// Export and import of the entry file: the export's target, the copy out, the checked copy in
#pragma once

#include "platform/VbError.h"

#include <QByteArray>
#include <QString>

namespace kf {

// The home folder's kfold_data.kfx, where an export goes unless a folder is chosen.
QString DefaultExportTarget();
// The chosen folder, "/" and kfold_data.kfx; the separator is added also after a trailing one.
QString ExportTargetIn(const QString &folder);

// Copies the entry file to `target` byte for byte, replacing it. The main window's entries are
// saved first (a failed save shows its box and nothing is exported); after a load that succeeded
// the file it loaded is copied, otherwise the current profile's list.dat as it lies on disk. A file larger
// than MaxEntryFileSize is refused unread; the copy goes in pieces and the target is written whole or not at
// all. Shows box 178 when done, the error with its reason when the copy failed. True when exported.
bool ExportEntries(const QString &target);

// The chosen file of an import, read once: what it is, and the bytes that would be copied.
struct ImportSource
{
    enum class Verdict { Usable, CurrentList, NotAnEntryFile, TooLarge, Unreadable };
    Verdict verdict = Verdict::Unreadable;
    QByteArray bytes;
    platform::VbError error; // why an unreadable file could not be read
};

// Reads `path` and checks it: the entry file `entryFile` itself (also through another name) is
// CurrentList; a file larger than MaxEntryFileSize is TooLarge and not read; otherwise the bytes
// must read as an entry file, with the check the load uses, and a file that is not empty must
// end with the closing ";-" line, which a copy cut short lacks.
ImportSource ReadImportSource(const QString &path, const QString &entryFile);

// The import of `path` into the current profile: checked, confirmed (No is the default), copied
// over its list.dat, `switch` set to `profile`, and the program restarted. Returns only when
// nothing was imported: the file was refused, the user said No, or the copy failed (each with
// its box).
void ImportEntries(const QString &path, const QString &profile);

} // namespace kf
