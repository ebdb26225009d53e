// Removable drives from the mounted volumes, or the folders KEYFOLD_DRIVES lists
#include "platform/Drives.h"

#include "platform/FileService.h"
#include "platform/Seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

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
    return drivesSeam()();
}

bool driveReady(const QString &root)
{
    if (root.isEmpty() || !isFolder(root))
        return false;
    // A pulled stick drops out of the list; at most an empty mount-point folder stays behind.
    for (const Drive &drive : removableDrives()) {
        if (drive.root == cleanRoot(root))
            return true;
    }
    return false;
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
