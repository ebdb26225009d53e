// Portable copy on a removable drive: its files, the test for it, install and uninstall
#include "settings/UsbInstall.h"

#include "platform/Drives.h"
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "storage/modDirectories.h"

#include <QDir>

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

// Copies a folder's files and sub-folders in name order; false at the first failure.
bool copyTree(const QString &from, const QString &to)
{
    if (!platform::isFolder(from))
        return false;
    CreateFolderPath(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        const bool copied = entry.isDir() ? copyTree(entry.filePath(), target)
                                          : !platform::copyReplace(entry.filePath(), target).isError();
        if (!copied)
            return false;
    }
    return true;
}

bool runStep(const UsbStep &step, const QString &drive)
{
    switch (step.kind) {
    case UsbStep::Autorun:
        // Another program's autorun file stays as it is.
        if (platform::isFile(step.target) && !AutorunIsOurs(drive))
            return true;
        return !platform::copyReplace(step.source, step.target).isError();
    case UsbStep::Folder:
        // An existing folder is fine; a folder that cannot be made fails the next copy.
        CreateFolderPath(step.target);
        return true;
    case UsbStep::Copy:
        return !platform::copyReplace(step.source, step.target).isError();
    case UsbStep::Tree:
        return copyTree(step.source, step.target);
    }
    return false;
}

// A step that failed on a drive that is no longer there reports the drive, not the step.
UsbOutcome failure(const QString &drive)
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
    QByteArray ours;
    QByteArray present;
    return !platform::readFileBytes(autorunTemplate(), ours).isError() &&
           !platform::readFileBytes(onDrive(drive, QStringLiteral("autorun.inf")), present).isError() &&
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

UsbOutcome InstallPortableCopy(const QString &drive)
{
    if (!platform::driveReady(drive))
        return UsbOutcome::DriveNotReady;
    for (const UsbStep &step : PortableInstallSteps(platform::programFolder(), drive)) {
        if (!platform::driveReady(drive))
            return UsbOutcome::DriveNotReady;
        if (!runStep(step, drive))
            return failure(drive);
    }
    return UsbOutcome::Done;
}

UsbOutcome UninstallPortableCopy(const QString &drive)
{
    if (!platform::driveReady(drive))
        return UsbOutcome::DriveNotReady;
    const QString folder = PortableCopyFolder(drive);
    DeleteFolderTree(folder);
    if (platform::isFolder(folder))
        return failure(drive);
    if (AutorunIsOurs(drive) && !platform::removeFile(onDrive(drive, QStringLiteral("autorun.inf"))))
        return failure(drive);
    return UsbOutcome::Done;
}

} // namespace kf
