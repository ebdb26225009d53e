// Export dialog: copies the current profile's entry file to a chosen folder
#include "tools/frmExport.h"

#include "platform/desktop/Twips.h"
#include "services/modDir.h"
#include "services/modLanguage.h"
#include "tools/ExportImport.h"
#include "tools/FileChoiceLayout.h"
#include "storage/modDirectories.h"

namespace kf {

// The dialog takes its widgets from the shared file-choice layout and maps them onto this form's
// fields. The path box starts at DefaultExportTarget(), so Export works at once without browsing.
QWidget *frmExport::createWindow()
{
    FormDialog *dialog = newFixedDialog(nullptr, twipsSize(5160, 2040));
    const FileChoiceLayout layout = createFileChoiceLayout(dialog, twipsSize(855, 375));
    Frame1 = layout.frame;
    Label2 = layout.heading;
    Label1 = layout.profile;
    txtSelected = layout.path;
    Picture1 = layout.picture;
    Command3 = layout.browse;
    Command2 = layout.action;
    Command1 = layout.cancel;
    txtSelected->setBoxText(DefaultExportTarget());

    QObject::connect(Command3, &QPushButton::clicked, dialog, [this] { Command3_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, dialog, [this] { Command2_Click(); });
    // Cancel unloads straight away, while Export (Command2) unloads only after a successful
    // export.
    QObject::connect(Command1, &QPushButton::clicked, dialog, [this] { unload(); });
    return dialog;
}

void frmExport::Form_Load()
{
    Label1->setText(CurrentProfile());
    window()->setWindowTitle(LanguageText(179));
    Frame1->setTitle(LanguageText(179));
    Label2->setText(LanguageText(180));
    Command2->setText(LanguageText(179));
    Command1->setText(LanguageText(147));
}

// A cancelled folder picker returns empty text, and the target then falls back to the default
// rather than keeping an earlier choice. Otherwise ExportTargetIn builds the target inside the
// chosen folder.
void frmExport::Command3_Click()
{
    const QString folder = BrowseForFolder(window(), LanguageText(177), DefaultExportTarget());
    txtSelected->setBoxText(folder.isEmpty() ? DefaultExportTarget() : ExportTargetIn(folder));
}

// The path goes as the box shows it. When ExportEntries returns false the dialog stays open, so
// another folder can be tried.
void frmExport::Command2_Click()
{
    if (ExportEntries(txtSelected->text()))
        unload();
}

} // namespace kf
