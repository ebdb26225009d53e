// Creating a new profile's files: its folder, settings.txt and marker, undone when the marker fails
#pragma once

#include <QString>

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
// texts; keys password, question, email, answer in this order) and copies the marker dummy.dat
// from beside the program (an empty marker when the template is missing). Returns "" when done.
// Otherwise returns the reason and undoes what it made: a folder it created goes again, a
// settings.txt it replaced gets its old content back. The name must be a valid profile name.
QString CreateNewProfile(const NewProfileDetails &details);

} // namespace kf
