// Portable copy on a removable drive: its files, the test for it, install and uninstall
#include "settings/UsbInstall.h"

#include "platform/Drives.h"
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "platform/Seam.h"
#include "storage/modDirectories.h"

#include <QDir>
#include <QFileInfo>

namespace kf {
namespace {

QString onDrive(const QString &drive, const QString &relative)
{
    return drive.isEmpty() ? QString() : QDir::cleanPath(drive + u'/' + relative);
}

QString autorunTemplate()
{
    return platform::programFolder() + QStringLiteral("/usb/autorun.inf");
}

platform::Seam<void(const QString &)> &itemHook()
{
    static platform::Seam<void(const QString &)> seam([](const QString &) {});
    return seam;
}

// Every folder and file goes onto the drive only while the drive is there, and only into real
// folders below its root: a folder that is a link could lead anywhere, and a root that is gone
// must not be made again on the computer's own disk.
bool makeFolder(const platform::Drive &drive, const QString &folder)
{
    itemHook()(folder);
    return platform::driveReady(drive) && platform::makeFolderWithin(drive.root, folder);
}

// A link at `to` itself is replaced by the copy's rename, not followed.
bool copyFile(const platform::Drive &drive, const QString &from, const QString &to)
{
    itemHook()(to);
    return platform::driveReady(drive) && platform::isFolderWithin(drive.root, QFileInfo(to).path()) &&
           !platform::copyReplace(from, to).isError();
}

// Copies a folder's files and sub-folders in name order; false at the first failure.
bool copyTree(const platform::Drive &drive, const QString &from, const QString &to)
{
    if (!platform::isFolder(from) || !makeFolder(drive, to))
        return false;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        const bool copied = entry.isDir() ? copyTree(drive, entry.filePath(), target)
                                          : copyFile(drive, entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

bool runStep(const UsbStep &step, const platform::Drive &drive)
{
    switch (step.kind) {
    case UsbStep::Autorun:
        // Another program's autorun file stays as it is.
        if (platform::isFile(step.target) && !AutorunIsOurs(drive.root))
            return true;
        return copyFile(drive, step.source, step.target);
    case UsbStep::Folder:
        return makeFolder(drive, step.target);
    case UsbStep::Copy:
        return copyFile(drive, step.source, step.target);
    case UsbStep::Tree:
        return copyTree(drive, step.source, step.target);
    }
    return false;
}

// A step that failed on a drive that is no longer there reports the drive, not the step.
UsbOutcome failure(const platform::Drive &drive)
{
    return platform::driveReady(drive) ? UsbOutcome::Failed : UsbOutcome::DriveNotReady;
}

} // namespace

QString PortableCopyFolder(const QString &drive)
{
    return onDrive(drive, PortableFolderName);
}

bool PortableCopyInstalled(const QString &drive)
{
    return !drive.isEmpty() && FileExists(onDrive(drive, PortableFolderName + QStringLiteral("/usb.inf")));
}

bool AutorunIsOurs(const QString &drive)
{
    if (drive.isEmpty())
        return false;
    // A file larger than the limit is not ours, and is not read.
    const auto read = [](const QString &path, QByteArray &bytes) {
        return !platform::readFileBytes(path, bytes, 0, AutorunSizeLimit).isError();
    };
    QByteArray ours;
    QByteArray present;
    return read(autorunTemplate(), ours) && read(onDrive(drive, QStringLiteral("autorun.inf")), present) &&
           ours == present;
}

std::vector<UsbStep> PortableInstallSteps(const QString &programFolder, const QString &drive)
{
    if (drive.isEmpty())
        return {};
    const QString copy = PortableCopyFolder(drive) + u'/';
    const QString from = programFolder + u'/';
    return {
        {UsbStep::Autorun, from + "usb/autorun.inf", onDrive(drive, QStringLiteral("autorun.inf"))},
        {UsbStep::Folder, QString(), PortableCopyFolder(drive)},
        {UsbStep::Copy, from + "usb/kfold.ico", copy + "kfold.ico"},
        {UsbStep::Copy, from + "usb/usb.inf", copy + "usb.inf"},
        // The name a restart starts.
        {UsbStep::Copy, from + "orv_kfold_usb", copy + "orv_kfold"},
        {UsbStep::Copy, from + "orv_kfold.exe.manifest", copy + "orv_kfold.exe.manifest"},
        // All three languages with their readme and licence texts, and the windows' pictures.
        {UsbStep::Tree, from + "languages", copy + "languages"},
        {UsbStep::Tree, from + "images", copy + "images"},
        {UsbStep::Copy, from + "dummy.dat", copy + "dummy.dat"},
        {UsbStep::Copy, from + "users.txt", copy + "users.txt"},
    };
}

UsbOutcome InstallPortableCopy(const platform::Drive &drive)
{
    if (!platform::driveReady(drive))
        return UsbOutcome::DriveNotReady;
    for (const UsbStep &step : PortableInstallSteps(platform::programFolder(), drive.root)) {
        if (!runStep(step, drive))
            return failure(drive);
    }
    return UsbOutcome::Done;
}

UsbOutcome UninstallPortableCopy(const platform::Drive &drive)
{
    if (!platform::driveReady(drive))
        return UsbOutcome::DriveNotReady;
    const QString folder = PortableCopyFolder(drive.root);
    itemHook()(folder);
    DeleteFolderTree(folder);
    if (platform::isFolder(folder))
        return failure(drive);
    if (AutorunIsOurs(drive.root) &&
        !platform::removeFile(onDrive(drive.root, QStringLiteral("autorun.inf"))))
        return failure(drive);
    // A drive pulled in the middle leaves no copy to be seen, though it may still hold one.
    if (!platform::driveReady(drive))
        return UsbOutcome::DriveNotReady;
    return UsbOutcome::Done;
}

UsbItemHook setUsbItemHook(UsbItemHook hook)
{
    return itemHook().replace(std::move(hook));
}

} // namespace kf
