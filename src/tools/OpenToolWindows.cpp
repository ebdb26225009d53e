// Connects the main window's tool commands to the windows that serve them
#include "tools/OpenToolWindows.h"

#include "mainwindow/ToolWindows.h"
#include "settings/frmSettings.h"

namespace kf {

void installToolWindows()
{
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
            OpenSettingsWindow();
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
