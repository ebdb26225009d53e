// Connects the main window's tool commands to the windows that serve them
#include "app/OpenToolWindows.h"

#include "mainwindow/ToolWindows.h"
#include "tools/frmExport.h"
#include "tools/frmImport.h"
#include "settings/frmSettings.h"
#include "tools/frmAbout.h"
#include "tools/frmAutoUpd.h"
#include "tools/frmPwdGen.h"
#include "tools/frmRaport.h"
#include "tools/frmUpdate.h"

namespace kf {
namespace {

// The generator learns its target through its hidden label, after it has loaded.
void showPasswordGenerator(GeneratorTarget target)
{
    // Any other target leaves Label1 as load() left it.
    frmPwdGen &generator = Forms::get<frmPwdGen>();
    generator.load();
    if (target == GeneratorTarget::MainPassword)
        generator.Label1->setText(QStringLiteral("1"));
    else if (target == GeneratorTarget::NewEntryPassword)
        generator.Label1->setText(QStringLiteral("2"));
    generator.showModal();
}

} // namespace

void installToolWindows()
{
    // One opener serves every request, chosen by request.window; only the password generator case
    // reads generatorTarget.
    setToolWindowOpener([](const ToolWindowRequest &request) {
        switch (request.window) {
        case ToolWindow::Import:
            Forms::get<frmImport>().showModal();
            break;
        case ToolWindow::Export:
            Forms::get<frmExport>().showModal();
            break;
        case ToolWindow::Report:
            Forms::get<frmRaport>().showModal();
            break;
        case ToolWindow::PasswordGenerator:
            showPasswordGenerator(request.generatorTarget);
            break;
        case ToolWindow::Settings:
            // Settings opens through OpenSettingsWindow, not directly through Forms::get.
            OpenSettingsWindow();
            break;
        case ToolWindow::Update:
            Forms::get<frmUpdate>().showModal();
            break;
        case ToolWindow::About:
            Forms::get<frmAbout>().showModal();
            break;
        case ToolWindow::AutoUpdate:
            // The auto-update form is loaded but not shown through showModal here, unlike the
            // other cases.
            Forms::get<frmAutoUpd>().load();
            break;
        }
    });
}

} // namespace kf
