// The file-dialog seam and its fallback (every dialog cancelled)
#include "platform/FileDialogs.h"

#include "platform/Seam.h"

namespace kf::platform {
namespace {

// OpenFileRequest is SaveFileRequest, so this one fallback serves both seams; its "" is what
// callers take as a cancel.
QString cancelFile(const SaveFileRequest &)
{
    return QString();
}

// The folder picker and the program chooser take the same arguments, so they share this fallback
// and the PickSeam type.
QString cancelPick(QWidget *, const QString &, const QString &)
{
    return QString();
}

// Each seam is a function-local static, made with its fallback on first use; the ask functions
// call whatever is installed in it at that moment.
Seam<QString(const SaveFileRequest &)> &saveHandler()
{
    static Seam<QString(const SaveFileRequest &)> seam(cancelFile);
    return seam;
}

Seam<QString(const OpenFileRequest &)> &openHandler()
{
    static Seam<QString(const OpenFileRequest &)> seam(cancelFile);
    return seam;
}

using PickSeam = Seam<QString(QWidget *, const QString &, const QString &)>;

PickSeam &folderHandler()
{
    static PickSeam seam(cancelPick);
    return seam;
}

PickSeam &programHandler()
{
    static PickSeam seam(cancelPick);
    return seam;
}

} // namespace

QString askSaveFileName(const SaveFileRequest &request)
{
    return saveHandler()(request);
}

QString askOpenFileName(const OpenFileRequest &request)
{
    return openHandler()(request);
}

QString askExistingFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    return folderHandler()(owner, title, startFolder);
}

QString askProgram(QWidget *owner, const QString &title, const QString &folder)
{
    return programHandler()(owner, title, folder);
}

SaveFileHandler setSaveFileHandler(SaveFileHandler handler)
{
    return saveHandler().replace(std::move(handler));
}

OpenFileHandler setOpenFileHandler(OpenFileHandler handler)
{
    return openHandler().replace(std::move(handler));
}

FolderHandler setExistingFolderHandler(FolderHandler handler)
{
    return folderHandler().replace(std::move(handler));
}

// Replacing one seam leaves the others as they are, so a test can answer the program chooser while
// every other dialog still cancels.
ProgramHandler setProgramHandler(ProgramHandler handler)
{
    return programHandler().replace(std::move(handler));
}

} // namespace kf::platform
