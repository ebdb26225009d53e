// Rules of the profile page: the item selected at load, what a delete does, which folder it removes and how
#include "settings/ProfileRules.h"

#include "platform/FileService.h"
#include "storage/modDirectories.h"

#include <QFileInfo>

namespace kf {

int ProfileRowToSelect(const QStringList &items, const QString &current)
{
    if (current.isEmpty())
        return -1;
    // An exact, case-sensitive match is tried first.
    const int equal = int(items.indexOf(current));
    if (equal >= 0)
        return equal;
    const QString wanted = current.toLower();
    int row = -1;
    // Otherwise the last item that contains the name in any case is chosen: with items "Anna" and
    // "Joanna" and current "ANNA", row 1 is selected.
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].toLower().contains(wanted))
            row = i;
    }
    return row;
}

DeletePlan PlanProfileDelete(bool selected, const QString &selectedName, const QString &current,
                             const QString &defaultName)
{
    DeletePlan plan;
    // With nothing selected, the default-constructed plan is returned.
    if (!selected)
        return plan;
    if (current == AdminProfile) {
        // The administrator may delete any other profile but not its own (text 294). When the
        // selected profile is the default, the plan also resets to the administrator.
        if (selectedName == AdminProfile) {
            plan.step = DeletePlan::Step::Refuse;
            plan.refusalText = 294;
            return plan;
        }
        plan.step = DeletePlan::Step::Ask;
        plan.resetToAdministrator = selectedName == defaultName;
        return plan;
    }
    // Any other user may delete only its own profile (otherwise text 296); that delete resets to
    // the administrator and restarts.
    if (selectedName != current) {
        plan.step = DeletePlan::Step::Refuse;
        plan.refusalText = 296;
        return plan;
    }
    plan.step = DeletePlan::Step::Ask;
    plan.resetToAdministrator = true;
    plan.restart = true;
    return plan;
}

QString RemovableProfileFolder(const QString &name)
{
    const QString folder = ProfileFolder(name);
    if (folder.isEmpty())
        return {};
    // A link in place of the folder could lead to another profile or out of the data folder.
    const QFileInfo info(folder.chopped(1));
    if (info.isSymLink())
        return {};
    const QString canonical = info.canonicalFilePath();
    const QString data = QFileInfo(DataFolder()).canonicalFilePath();
    const QFileInfo resolved(canonical);
    // The resolved folder must sit directly in the data folder, under exactly the given name.
    if (canonical.isEmpty() || data.isEmpty() || resolved.absolutePath() != data ||
        resolved.fileName() != name)
        return {};
    // A folder without its dummy.dat marker is not treated as a profile and is left alone.
    if (!platform::isFolder(canonical) || !platform::isFile(canonical + QStringLiteral("/dummy.dat")))
        return {};
    return canonical;
}

ProfileRemoval RemoveProfileFolder(const QString &folder)
{
    ProfileRemoval removal;
    // The marker is removed first. If that fails, nothing else is touched and profileGone stays
    // false. Once the marker is gone, the folder no longer counts as a profile, even if the tree
    // delete fails part way.
    if (!platform::removeFile(folder + QStringLiteral("/dummy.dat"), &removal.error))
        return removal;
    removal.profileGone = true;
    DeleteFolderTree(folder, &removal.error);
    return removal;
}

bool NewProfileNameRefused(const QString &name, const QStringList &listed)
{
    if (!IsValidProfileName(name))
        return true;
    for (const QString &item : listed) {
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // An unlisted folder may still be someone's profile, after a lost list or a failed delete.
    for (const char *file : {"dummy.dat", "list.dat", "settings.txt", "cfg.txt"}) {
        const QFileInfo info(ProfileFilePath(name, QString::fromLatin1(file)));
        // Any of these names present as a link, or as something other than a folder, blocks the
        // name.
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return true;
    }
    return false;
}

} // namespace kf
