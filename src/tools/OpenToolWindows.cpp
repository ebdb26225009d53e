// Connects the main window's tool commands to the windows that serve them
#include "tools/OpenToolWindows.h"

#include "mainwindow/ToolWindows.h"
#include "settings/frmSettings.h"
#include "tools/FrmAbout.h"
#include "tools/frmAutoUpd.h"
#include "tools/frmUpdate.h"

namespace kf {

void installToolWindows()
{
    // The opener captures nothing and picks what to open only from `request.window`.
    setToolWindowOpener([](const ToolWindowRequest &request) {
        switch (request.window) {
        case ToolWindow::Import:
            break;
        case ToolWindow::Export:
            break;
        case ToolWindow::Report:
            break;
        case ToolWindow::PasswordGenerator:
            break;
        case ToolWindow::Settings:
            // Settings has its own opening function; the other windows below come from the Forms
            // registry.
            OpenSettingsWindow();
            break;
        case ToolWindow::Update:
            Forms::get<frmUpdate>().showModal();
            break;
        case ToolWindow::About:
            Forms::get<FrmAbout>().showModal();
            break;
        case ToolWindow::AutoUpdate:
            // The automatic update form is only loaded here, not shown modally as Update and About
            // are, so this call does not wait for a dialog to close.
            Forms::get<frmAutoUpd>().load();
            break;
        }
    });
}

} // namespace kf
