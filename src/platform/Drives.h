// Removable drives: the volumes a portable copy can be put on, and whether one is still there
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kf::platform {

struct Drive
{
    QString root;  // the mount point (or the folder given for it), without a trailing "/"
    QString label; // the volume's name; may be empty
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
// skipped) when it is set, else the mounted volumes that IsOfferedVolume accepts.
std::vector<Drive> removableDrives();

// True when the drive is there now: its root is an existing folder and still one of
// removableDrives(). False for an empty root.
bool driveReady(const QString &root);

// "root [label]", or the root alone when the label is empty.
QString driveText(const Drive &drive);

// Test hook: replaces the list (an empty function restores the real one).
using DrivesHandler = std::function<std::vector<Drive>()>;
DrivesHandler setDrivesHandler(DrivesHandler handler);

} // namespace kf::platform
