// Removable drives: the volumes a portable copy can be put on, and whether one is still there
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kf::platform {

struct Drive
{
    QString root;  // the mount point (or the folder given for it), without a trailing "/"
    QString label; // the volume's name; may be empty
    // The file system its root was on when it was listed (removableDrives() fills it); none when
    // the root was no folder then.
    std::optional<quint64> device = std::nullopt;
};

// What is known of one mounted volume, for the decision whether it is offered.
struct VolumeFacts
{
    QString root;
    bool ready = false;
    bool readOnly = false;
    bool removableDevice = false; // its block device is marked removable
};

// A volume is offered when it is mounted, ready and writable, and it is either a removable block
// device or mounted under the desktop's media folders (/media, /run/media). The system's own
// root is never offered.
bool IsOfferedVolume(const VolumeFacts &volume);

// The drives to offer: the folders listed in KEYFOLD_DRIVES (":" between them; relative ones are
// skipped) when it is set, else the mounted volumes that IsOfferedVolume accepts. Each with the
// file system its root is on now.
std::vector<Drive> removableDrives();

// True when the drive is there now: its root is still one of removableDrives() and is a folder
// on the same file system as when the drive was listed. A stick that was unmounted leaves at
// most its mount-point folder behind, on another file system. False for an empty root.
bool driveReady(const Drive &drive);

// "root [label]", or the root alone when the label is empty.
QString driveText(const Drive &drive);

// Test hook: replaces the list (an empty function restores the real one).
using DrivesHandler = std::function<std::vector<Drive>()>;
DrivesHandler setDrivesHandler(DrivesHandler handler);

} // namespace kf::platform
