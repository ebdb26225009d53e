// Removable drives from the mounted volumes, or the folders KEYFOLD_DRIVES lists
#include "platform/Drives.h"

#include "platform/Seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <sys/stat.h>

namespace kf::platform {
namespace {

// "/media/u/STICK/" and "/media/u//STICK" name the same root.
QString cleanRoot(const QString &path)
{
    return QDir::cleanPath(path);
}

// /dev/sdb1 -> /sys/class/block/sdb1; a partition's own flag lives on its disk.
bool blockDeviceRemovable(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString node = QFileInfo(QFile::decodeName(device)).canonicalFilePath();
    if (node.isEmpty())
        return false;
    const QString sys =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(node).fileName()).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    const QString disk = QFileInfo::exists(sys + QStringLiteral("/partition")) ? QFileInfo(sys).path() : sys;
    QFile flag(disk + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

// The file system a folder is on (through links); none for anything but a folder.
std::optional<quint64> folderDevice(const QString &path)
{
    struct stat st
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return quint64(st.st_dev);
}

std::vector<Drive> systemDrives()
{
    std::vector<Drive> drives;
    if (qEnvironmentVariableIsSet("KEYFOLD_DRIVES")) {
        for (const QString &entry : qEnvironmentVariable("KEYFOLD_DRIVES").split(u':', Qt::SkipEmptyParts)) {
            if (QDir::isAbsolutePath(entry))
                drives.push_back({cleanRoot(entry), QString()});
        }
        return drives;
    }
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const VolumeFacts facts{volume.rootPath(), volume.isValid() && volume.isReady(), volume.isReadOnly(),
                                blockDeviceRemovable(volume.device())};
        if (IsOfferedVolume(facts))
            drives.push_back({cleanRoot(volume.rootPath()), volume.name()});
    }
    return drives;
}

Seam<std::vector<Drive>()> &drivesSeam()
{
    static Seam<std::vector<Drive>()> seam(systemDrives);
    return seam;
}

} // namespace

bool IsOfferedVolume(const VolumeFacts &volume)
{
    const QString root = cleanRoot(volume.root);
    if (!volume.ready || volume.readOnly || root.isEmpty() || root == QStringLiteral("/"))
        return false;
    const bool underMedia =
        root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"));
    return underMedia || volume.removableDevice;
}

std::vector<Drive> removableDrives()
{
    std::vector<Drive> drives = drivesSeam()();
    for (Drive &drive : drives)
        drive.device = folderDevice(drive.root);
    return drives;
}

bool driveReady(const Drive &drive)
{
    // An unmounted stick leaves at most its mount-point folder, on the file system that holds the
    // mount point; a pulled one drops out of the list.
    if (drive.root.isEmpty() || !drive.device || folderDevice(drive.root) != drive.device)
        return false;
    const std::vector<Drive> listed = drivesSeam()();
    return std::any_of(listed.begin(), listed.end(),
                       [root = cleanRoot(drive.root)](const Drive &d) { return d.root == root; });
}

QString driveText(const Drive &drive)
{
    return drive.label.isEmpty() ? drive.root : drive.root + QStringLiteral(" [") + drive.label + u']';
}

DrivesHandler setDrivesHandler(DrivesHandler handler)
{
    return drivesSeam().replace(std::move(handler));
}

} // namespace kf::platform
