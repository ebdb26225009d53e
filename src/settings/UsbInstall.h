// Portable copy on a removable drive: its files, the test for it, install and uninstall
#pragma once

#include "platform/Drives.h"

#include <QString>
#include <functional>
#include <vector>

namespace kf {

// The copy's folder at the drive's root.
inline const QString PortableFolderName = QStringLiteral("OrvKfold");

enum class UsbOutcome {
    Done,
    DriveNotReady, // the drive is gone or not there (no path was written)
    Failed,        // anything else: a missing source, a full or write-protected drive
};

// drive + "/OrvKfold"; "" for an empty drive, so no path is ever built from one.
QString PortableCopyFolder(const QString &drive);

// A copy is there when its marker usb.inf is. False for an empty drive.
bool PortableCopyInstalled(const QString &drive);

// The drive's autorun.inf is ours when its bytes equal the template beside the program. Neither
// is read past AutorunSizeLimit: a larger file is not ours.
inline constexpr qsizetype AutorunSizeLimit = 64 * 1024;
bool AutorunIsOurs(const QString &drive);

// One step of the install, in order. Autorun: the drive's autorun.inf, written only when there
// is none or it is ours. Folder: created, an existing one is fine. Copy: one file, replacing the
// target. Tree: a folder with everything in it, in name order.
struct UsbStep
{
    enum Kind { Autorun, Folder, Copy, Tree };
    Kind kind;
    QString source; // "" for a folder
    QString target;

    bool operator==(const UsbStep &) const = default;
};
std::vector<UsbStep> PortableInstallSteps(const QString &programFolder, const QString &drive);

// Runs the steps one after the other; the first that fails ends the install and what was
// written stays. Nothing of the copy is run. Before every folder and file the drive must still be
// ready (platform::driveReady: listed, and its root on the file system it was on when listed);
// folders are made only below its root, and a folder of the copy that is a symbolic link fails
// the install (a link at a file is replaced, not followed).
UsbOutcome InstallPortableCopy(const platform::Drive &drive);

// Deletes the copy's folder with everything in it (its data folder too) and the drive's
// autorun.inf when it is ours. A folder that is already gone and another program's autorun.inf
// (or none) are no error; a folder that stays is, and so is a drive that is not ready at the
// start or at the end.
UsbOutcome UninstallPortableCopy(const platform::Drive &drive);

// Test hook: runs with the path before every folder and file the install puts on the drive and
// before the uninstall deletes the copy's folder (an empty function removes it).
using UsbItemHook = std::function<void(const QString &target)>;
UsbItemHook setUsbItemHook(UsbItemHook hook);

} // namespace kf
