// File-dialog seam: the save and open dialogs, the folder picker and the program chooser of "open with"
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kf::platform {

// What the save dialog is opened with. nameFilters are Qt name filters ("Text (*.txt)"), shown
// as given; the pattern "*.*" lists every file. A name holding "*" or "?" (typed, or fileName,
// which the name box starts with) is a pattern: Enter lists the folder's files that match it and
// keeps the dialog open. defaultSuffix is appended to a typed name that has no extension. When
// createQuestion is set, choosing a file that does not exist yet asks it first in a question box
// ("%1" is the file's path, boxCaption the caption); No keeps the dialog open.
struct SaveFileRequest
{
    QWidget *owner = nullptr;
    QString title;
    QString folder;
    QString fileName;
    QStringList nameFilters;
    QString defaultSuffix;
    QString createQuestion;
    QString boxCaption;
};

// The open dialog takes the same fields (not the question); a typed name without an extension
// is taken as typed when it exists, else with defaultSuffix appended. Its Open button lists a
// pattern as Enter does.
using OpenFileRequest = SaveFileRequest;

using SaveFileHandler = std::function<QString(const SaveFileRequest &request)>;
using OpenFileHandler = std::function<QString(const OpenFileRequest &request)>;
using FolderHandler =
    std::function<QString(QWidget *owner, const QString &title, const QString &startFolder)>;
using ProgramHandler = std::function<QString(QWidget *owner, const QString &title, const QString &folder)>;

// Each returns the chosen path, or "" when the user cancels. Without a window system installed
// every dialog counts as cancelled. Listing a folder never reads a file's contents.

// The save-as dialog; asks before replacing an existing file.
QString askSaveFileName(const SaveFileRequest &request);
// The open dialog: only an existing file can be chosen.
QString askOpenFileName(const OpenFileRequest &request);
// The folder picker, opened on startFolder.
QString askExistingFolder(QWidget *owner, const QString &title, const QString &startFolder);
// Lets the user choose a program (an executable file) to open a file with, starting in folder.
QString askProgram(QWidget *owner, const QString &title, const QString &folder);

// Replace the implementations (the desktop installs the Qt dialogs, tests answer from a queue);
// each returns the one installed before. An empty function restores the fallback.
SaveFileHandler setSaveFileHandler(SaveFileHandler handler);
OpenFileHandler setOpenFileHandler(OpenFileHandler handler);
FolderHandler setExistingFolderHandler(FolderHandler handler);
ProgramHandler setProgramHandler(ProgramHandler handler);

} // namespace kf::platform
