// The folder picker, opened with a folder already selected
#pragma once

#include <QString>

class QWidget;

namespace kf {

// The folder the picker opens on: preselect when it is an existing folder, else its parent
// folder when that exists (a file path), else the home folder.
QString folderToPreselect(const QString &preselect);

// Lets the user choose a folder, starting on folderToPreselect(preselect); returns the chosen
// folder, or "" when the user cancels.
QString BrowseForFolder(QWidget *owner, const QString &title, const QString &preselect);

} // namespace kf
