// The folder picker, opened with a folder already selected
#include "services/modDir.h"

#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace kf {

QString folderToPreselect(const QString &preselect)
{
    if (!preselect.isEmpty()) {
        const QFileInfo info(preselect);
        // An existing folder comes back absolute and cleaned: "/tmp/./a/" becomes "/tmp/a".
        if (info.isDir())
            return QDir::cleanPath(info.absoluteFilePath());
        // A file or a missing entry falls back to the folder that holds it, when that folder
        // exists.
        const QFileInfo parent(info.absolutePath());
        if (parent.isDir())
            return parent.absoluteFilePath();
    }
    return QDir::homePath();
}

QString BrowseForFolder(QWidget *owner, const QString &title, const QString &preselect)
{
    return platform::askExistingFolder(owner, title, folderToPreselect(preselect));
}

} // namespace kf
