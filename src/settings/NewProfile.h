// Creating a new profile: its folder, settings.txt, marker and line in users.txt, undone on a failure
#pragma once

#include <QString>
#include <QStringList>

namespace kf {

struct NewProfileDetails
{
    QString name;
    QString password;
    QString question;
    QString answer;
    QString email;
};

// Creates (or reuses) the profile's folder, writes settings.txt (password and answer as MD5
// texts; keys password, question, email, answer in this order), copies the marker dummy.dat
// from beside the program (an empty marker when the template is missing) and writes `newList`,
// the new name included, as users.txt. Returns "" when done. Otherwise returns the reason and
// undoes what it made: a folder it created goes again, a settings.txt it replaced gets its old
// content back, a marker it made goes. The name must be a valid profile name.
QString CreateNewProfile(const NewProfileDetails &details, const QStringList &newList);

} // namespace kf
