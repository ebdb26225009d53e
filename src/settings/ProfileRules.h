// Rules of the profile page: the item selected at load, what a delete does, which folder it removes and how
#pragma once

#include "platform/VbError.h"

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

// What a delete made of a profile folder.
struct ProfileRemoval
{
    // The marker is gone, so the folder is no longer a profile, whatever else stayed.
    bool profileGone = false;
    // Why the marker or the rest of the folder could not be removed.
    platform::VbError error;
};
// Removes a folder that RemovableProfileFolder gave: the marker first, and nothing else when the
// marker stays; then the rest. A folder that goes only in part is then no profile: it could
// otherwise keep its marker and entries and lose its password.
ProfileRemoval RemoveProfileFolder(const QString &folder);

// True when the add dialog refuses the name: an invalid profile name, one that equals a listed
// name ignoring letter case (on a file system that ignores case it would reach that profile), or
// one whose folder still holds a profile's file (dummy.dat, list.dat, settings.txt, cfg.txt;
// anything but a folder by those names), which a new profile would take over.
bool NewProfileNameRefused(const QString &name, const QStringList &listed);

} // namespace kf
