// The file-dialog seam and its fallback (every dialog cancelled)
#include "platform/FileDialogs.h"

namespace kf::platform {
namespace {

// Installs `next` (or the fallback when it is empty) and hands back what was installed.
template <typename Handler> Handler replace(Handler &slot, Handler next, Handler fallback)
{
    Handler previous = std::move(slot);
    slot = next ? std::move(next) : std::move(fallback);
    return previous;
}

QString cancelSave(const SaveFileRequest &)
{
    return QString();
}

QString cancelPick(QWidget *, const QString &, const QString &)
{
    return QString();
}

SaveFileHandler &saveHandler()
{
    static SaveFileHandler h = cancelSave;
    return h;
}

FolderHandler &folderHandler()
{
    static FolderHandler h = cancelPick;
    return h;
}

ProgramHandler &programHandler()
{
    static ProgramHandler h = cancelPick;
    return h;
}

} // namespace

QString askSaveFileName(const SaveFileRequest &request)
{
    return saveHandler()(request);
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
    return replace(saveHandler(), std::move(handler), SaveFileHandler(cancelSave));
}

FolderHandler setExistingFolderHandler(FolderHandler handler)
{
    return replace(folderHandler(), std::move(handler), FolderHandler(cancelPick));
}

ProgramHandler setProgramHandler(ProgramHandler handler)
{
    return replace(programHandler(), std::move(handler), ProgramHandler(cancelPick));
}

} // namespace kf::platform
