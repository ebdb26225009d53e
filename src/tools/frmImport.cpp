// Import dialog: replaces the current profile's entry file with a chosen one and restarts
#include "tools/frmImport.h"

#include "platform/FileDialogs.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "services/modOpenSave.h"
#include "tools/ExportImport.h"
#include "tools/FileChoiceLayout.h"
#include "storage/modDirectories.h"

#include <QDir>

namespace kf {

// The widgets come from the same file-choice layout as the export dialog. The path box starts at
// the home folder, which is not a file to import, so Import (Command1) starts disabled; only
// Command3_Click enables it.
QWidget *frmImport::createWindow()
{
    FormDialog *dialog = newFixedDialog(nullptr, twipsSize(5160, 2040));
    const FileChoiceLayout layout = createFileChoiceLayout(dialog, twipsSize(950, 465));
    Frame1 = layout.frame;
    Label2 = layout.heading;
    Label1 = layout.profile;
    txtZipFName = layout.path;
    Picture1 = layout.picture;
    Command3 = layout.browse;
    Command1 = layout.action;
    Command4 = layout.cancel;
    txtZipFName->setBoxText(QDir::homePath());
    Command1->setEnabled(false);

    QObject::connect(Command3, &QPushButton::clicked, dialog, [this] { Command3_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, dialog, [this] { Command1_Click(); });
    // Command4 is Cancel and closes without importing.
    QObject::connect(Command4, &QPushButton::clicked, dialog, [this] { unload(); });
    return dialog;
}

void frmImport::Form_Load()
{
    Label1->setText(CurrentProfile());
    window()->setWindowTitle(LanguageText(183));
    Frame1->setTitle(LanguageText(183));
    Command1->setText(LanguageText(183));
    Label2->setText(LanguageText(184));
    Command4->setText(LanguageText(147));
}

// The open dialog starts in the home folder. Its filters come from a language text passed through
// vbFilterToQt, the name field shows "*.kfx", and kfx is the default suffix for a typed name.
void frmImport::Command3_Click()
{
    platform::OpenFileRequest request;
    request.owner = window();
    request.title = QString::fromUtf8("Otwórz...");
    request.folder = QDir::homePath();
    request.nameFilters = vbFilterToQt(LanguageText(182));
    request.fileName = QStringLiteral("*.kfx");
    request.defaultSuffix = QStringLiteral("kfx");
    const QString chosen = platform::askOpenFileName(request);
    // A cancelled dialog gives empty text. The box then returns to the home folder and Import is
    // disabled again, so a previous choice is dropped, not kept.
    txtZipFName->setBoxText(chosen.isEmpty() ? QDir::homePath() : chosen);
    Command1->setEnabled(!chosen.isEmpty());
}

// This passes the chosen path and the profile name that Form_Load put in Label1. The dialog does
// not unload itself here.
void frmImport::Command1_Click()
{
    ImportEntries(txtZipFName->text(), Label1->text());
}

} // namespace kf
