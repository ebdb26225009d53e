// Connects the main window's tool commands to the windows that serve them
#include "tools/OpenToolWindows.h"

#include "mainwindow/ToolWindows.h"
#include "settings/frmExport.h"
#include "settings/frmImport.h"
#include "tools/frmPwdGen.h"
#include "tools/frmRaport.h"

namespace kf {
namespace {

// The generator learns its target through its hidden label, after it has loaded.
void showPasswordGenerator(GeneratorTarget target)
{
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
            break;
        case ToolWindow::Update:
            break;
        case ToolWindow::About:
            break;
        case ToolWindow::AutoUpdate:
            break;
        }
    });
}

} // namespace kf
