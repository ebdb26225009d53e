// The Qt file dialogs behind the file-dialog seam: save, open, folder picker, program chooser
#pragma once

#include "platform/FileDialogs.h"

#include <QFileIconProvider>

namespace kf::platform {

// Icons and the type column of the file dialogs, taken from a file's name and kind only. Qt's
// own provider reads the start of every listed file to guess its type, on the window thread:
// in a folder such as /proc one read (/proc/kmsg) never returns and the program hangs.
class NameOnlyFileIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

QString qtSaveFileName(const SaveFileRequest &request);
QString qtOpenFileName(const OpenFileRequest &request);
QString qtExistingFolder(QWidget *owner, const QString &title, const QString &startFolder);
QString qtProgram(QWidget *owner, const QString &title, const QString &folder);

} // namespace kf::platform
