// The Qt file dialogs behind the file-dialog seam: save, open, folder picker, program chooser
#include "platform/desktop/QtFileDialogs.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>

namespace kf::platform {

QIcon NameOnlyFileIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyFileIconProvider::type(const QFileInfo &info) const
{
    // Qt names folders, drives and broken links without opening them.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    static const QMimeDatabase mimeTypes;
    const QMimeType mime = mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

namespace {

// Qt's own dialog on every desktop (a native one would list folders its own way) with the
// name-only types. The icon provider is shared and lives as long as the program.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget *owner, const QString &title, const QString &folder) : QFileDialog(owner, title)
    {
        static auto *const icons = new NameOnlyFileIconProvider;
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(icons);
        setDirectory(folder);
    }

    // Asked before a name that does not exist yet is taken ("%1" is its path); empty: not asked.
    void setCreateQuestion(const QString &question, const QString &caption)
    {
        m_createQuestion = question;
        m_caption = caption;
    }

    QString run()
    {
        if (exec() != QDialog::Accepted)
            return QString();
        return selectedFiles().value(0);
    }

    // Declining the creation keeps the dialog open, as declining a replacement does.
    void accept() override
    {
        if (!m_createQuestion.isEmpty()) {
            const QString chosen = selectedFiles().value(0);
            if (!chosen.isEmpty() && !QFileInfo::exists(chosen) &&
                messageBox(BoxKind::Question, m_createQuestion.arg(QDir::toNativeSeparators(chosen)),
                           m_caption) != BoxAnswer::Yes)
                return;
        }
        QFileDialog::accept();
    }

private:
    QString m_createQuestion;
    QString m_caption;
};

} // namespace

// The save dialog asks before replacing a file (and, when told, before creating one); the open
// dialog takes existing files only.
QString qtSaveFileName(const SaveFileRequest &request)
{
    FileDialog dialog(request.owner, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setCreateQuestion(request.createQuestion, request.boxCaption);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    return dialog.run();
}

QString qtOpenFileName(const OpenFileRequest &request)
{
    FileDialog dialog(request.owner, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    return dialog.run();
}

QString qtExistingFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    FileDialog dialog(owner, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.run();
}

// A file chooser over folders and files. Qt's list cannot show executables only: its permission
// filter (QDir::Executable) hides every file that is also readable, which is all of them.
QString qtProgram(QWidget *owner, const QString &title, const QString &folder)
{
    FileDialog dialog(owner, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot);
    return dialog.run();
}

} // namespace kf::platform
