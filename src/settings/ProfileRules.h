// Rules of the profile page: the item selected at load, what a delete does, which folder it may remove
#pragma once

#include <QString>
#include <QStringList>

namespace kf {

// Row of the profile list that the settings window selects for the current profile: the item
// equal to it; when none is, the last item that contains it ignoring letter case ("Jan" never
// selects "Janek" while "Jan" is listed). -1 for none and for an empty name.
int ProfileRowToSelect(const QStringList &items, const QString &current);

// What the delete command does for the selected, current and default profile.
struct DeletePlan
{
    enum class Step {
        Nothing, // no profile selected
        Refuse,  // an error box with refusalText, nothing changes
        Ask,     // the question box; after Yes the profile goes
    };
    Step step = Step::Nothing;
    int refusalText = 0;
    // After the removal `default` and `current` become "Administrator".
    bool resetToAdministrator = false;
    // After the removal the program starts again (one's own profile was deleted).
    bool restart = false;
};
DeletePlan PlanProfileDelete(bool selected, const QString &selectedName, const QString &current,
                             const QString &defaultName);

// The folder a delete may remove for the profile: only a valid name whose folder is a direct
// child of the data folder (symbolic links resolved) and holds the marker dummy.dat. "" when the
// folder must stay, so that an empty list line can never take the data folder with it.
QString RemovableProfileFolder(const QString &name);

// True when the add dialog refuses the name: an invalid profile name, or one that equals a listed
// name ignoring letter case (on a file system that ignores case it would reach that profile).
bool NewProfileNameRefused(const QString &name, const QStringList &listed);

} // namespace kf
