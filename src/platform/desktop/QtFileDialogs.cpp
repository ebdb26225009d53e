// The Qt file dialogs behind the file-dialog seam: save, open, folder picker, program chooser
#include "platform/desktop/QtFileDialogs.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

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

// A pattern as Qt's list takes it. Qt's "*.*" lists only names that hold a dot, where the dialogs
// these patterns are written for list every file.
QString qtPattern(const QString &pattern)
{
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

// The filters as Qt's dialog takes them. Qt reads a filter's patterns from the parentheses that
// end it, so each filter gets its patterns again in parentheses of their own, "*.*" as "*"; the
// dialog hides that last part (HideNameFilterDetails) and shows the filter as given.
QStringList qtDialogFilters(const QStringList &filters)
{
    static const QRegularExpression patternsAtEnd(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList out;
    for (const QString &filter : filters) {
        const QRegularExpressionMatch match = patternsAtEnd.match(filter);
        QStringList patterns =
            (match.hasMatch() ? match.captured(1) : filter).split(u' ', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = qtPattern(pattern);
        out << filter + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

// A file name holding a wildcard is a pattern, never a file.
bool isPattern(const QString &fileName)
{
    return fileName.contains(u'*') || fileName.contains(u'?');
}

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

    void setFilters(const QStringList &filters)
    {
        if (filters.isEmpty())
            return;
        setOption(QFileDialog::HideNameFilterDetails);
        setNameFilters(qtDialogFilters(filters));
    }

    // Open dialog: a typed name of an existing file is taken as typed, also when the filter hides
    // the file; a name without an extension that does not exist gets `suffix`. (Qt's own default
    // suffix is added always, so an existing file without an extension could not be typed.)
    void takeTypedNames(const QString &suffix)
    {
        m_missingNameSuffix = suffix;
        if (auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
            m_openButton = buttons->button(QDialogButtonBox::Open);
        if (!m_openButton)
            return;
        // Qt enables Open only for a name its list shows, whenever it looks at the button again;
        // it runs before these, as it connected first.
        m_openButton->installEventFilter(this);
        if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, [this] { enableOpenForExistingFile(); });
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

    // A pattern is listed, never taken as a file; the open dialog gives a missing name its suffix
    // here; declining the creation keeps the dialog open, as declining a replacement does.
    void accept() override
    {
        if (fileMode() != QFileDialog::Directory && listPattern())
            return;
        if (!suffixedName().isEmpty()) {
            if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(name->text() + u'.' + m_missingNameSuffix);
        }
        if (!m_createQuestion.isEmpty()) {
            const QString chosen = selectedFiles().value(0);
            if (!chosen.isEmpty() && !QFileInfo::exists(chosen) &&
                messageBox(BoxKind::Question, m_createQuestion.arg(QDir::toNativeSeparators(chosen)),
                           m_caption) != BoxAnswer::Yes)
                return;
        }
        QFileDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_openButton && event->type() == QEvent::EnabledChange)
            enableOpenForExistingFile();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // Open takes what accept() takes.
    void enableOpenForExistingFile()
    {
        if (!m_openButton || m_openButton->isEnabled())
            return;
        const QFileInfo chosen(selectedFiles().value(0));
        if (chosen.isFile() || isPattern(chosen.fileName()) || QFileInfo(suffixedName()).isFile())
            m_openButton->setEnabled(true);
    }

    // A chosen name that is a pattern, such as "*.kfx", lists the files of its folder that match
    // it, until the next pattern or file type, and keeps the dialog open with the pattern in the
    // name box, as the classic open and save dialogs do. False when the name is no pattern.
    bool listPattern()
    {
        // As typed: the save dialog's default suffix would make "*" into "*.txt".
        const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QFileInfo chosen(name ? directory().absoluteFilePath(name->text()) : selectedFiles().value(0));
        if (!isPattern(chosen.fileName()))
            return false;
        if (!chosen.dir().exists()) {
            // Reported as Qt's open dialog reports a name it cannot find, in both dialogs: the
            // save dialog would otherwise return the pattern as a file to write.
            QMessageBox::warning(
                this, windowTitle(),
                QCoreApplication::translate(
                    "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.")
                    .arg(chosen.fileName()));
            return true;
        }
        if (chosen.dir() != directory())
            setDirectory(chosen.path());
        // Only "*" and "?" are wildcards here; to Qt a "[" starts a set of characters.
        if (auto *files = findChild<QFileSystemModel *>())
            files->setNameFilters({qtPattern(chosen.fileName()).replace(u'[', QStringLiteral("[[]"))});
        return true;
    }

    // The chosen name with the suffix added, when the name has no extension and does not exist;
    // else "".
    QString suffixedName() const
    {
        const QString chosen = selectedFiles().value(0);
        if (m_missingNameSuffix.isEmpty() || chosen.isEmpty() || QFileInfo::exists(chosen) ||
            QFileInfo(chosen).fileName().contains(u'.'))
            return QString();
        return chosen + u'.' + m_missingNameSuffix;
    }

    QString m_createQuestion;
    QString m_caption;
    QString m_missingNameSuffix;
    QPointer<QPushButton> m_openButton;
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
    dialog.setFilters(request.nameFilters);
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
    dialog.setFilters(request.nameFilters);
    dialog.takeTypedNames(request.defaultSuffix);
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
