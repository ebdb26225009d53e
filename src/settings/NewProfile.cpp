// Creating a new profile: its folder, settings.txt, marker and line in users.txt, undone on a failure
#include "settings/NewProfile.h"

#include "platform/FileService.h"
#include "platform/Paths.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

#include <optional>

namespace kf {
namespace {

// Puts back what CreateNewProfile found before it began.
void undo(const QString &folder, bool folderExisted, const QString &settings,
          const std::optional<QByteArray> &oldSettings, const QString &newMarker)
{
    if (!folderExisted) {
        DeleteFolderTree(folder);
        return;
    }
    if (!newMarker.isEmpty())
        platform::removeFile(newMarker);
    if (oldSettings)
        platform::writeFileAtomic(settings, *oldSettings);
    else
        platform::removeFile(settings);
}

} // namespace

QString CreateNewProfile(const NewProfileDetails &details, const QStringList &newList)
{
    const QString folder = ProfileFolder(details.name);
    if (folder.isEmpty())
        return platform::vbErrorFor(52).boxTail();
    const QString settings = folder + QStringLiteral("settings.txt");
    const QString marker = folder + QStringLiteral("dummy.dat");

    const bool folderExisted = platform::isFolder(folder);
    const bool markerExisted = platform::isFile(marker);
    std::optional<QByteArray> oldSettings;
    if (folderExisted && platform::isFile(settings)) {
        QByteArray bytes;
        if (const platform::VbError error = platform::readFileBytes(settings, bytes); error.isError())
            return error.boxTail();
        oldSettings = bytes;
    }
    CreateFolderPath(folder);

    const bool written = WriteIniValues(QStringLiteral("settings"),
                                        {{QStringLiteral("password"), MD5Hex(details.password)},
                                         {QStringLiteral("question"), details.question},
                                         {QStringLiteral("email"), details.email},
                                         {QStringLiteral("answer"), MD5Hex(details.answer)}},
                                        settings);

    platform::VbError error;
    if (!written) {
        // A profile whose password did not reach the disk would open without one.
        error = platform::vbErrorFor(75);
    } else {
        const QString source = platform::programFolder() + QStringLiteral("/dummy.dat");
        error = platform::isFile(source) ? platform::copyReplace(source, marker)
                                         : platform::writeFileAtomic(marker, QByteArray());
    }
    // A profile missing from the list would never be offered at the log-in.
    if (!error.isError())
        SaveListToFile(UsersFilePath(), newList, &error);
    if (!error.isError())
        return {};
    undo(folder, folderExisted, settings, oldSettings, markerExisted ? QString() : marker);
    return error.boxTail();
}

} // namespace kf
