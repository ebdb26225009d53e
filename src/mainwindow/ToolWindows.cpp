// Opening the import, export, report, generator, settings, update and About windows
#include "mainwindow/ToolWindows.h"

#include "platform/Seam.h"

namespace kf {
namespace {

platform::Seam<void(const ToolWindowRequest &)> &opener()
{
    // None of these windows is part of the program yet.
    static platform::Seam<void(const ToolWindowRequest &)> seam([](const ToolWindowRequest &) {});
    return seam;
}

void request(ToolWindow window, GeneratorTarget target = GeneratorTarget::None)
{
    opener()(ToolWindowRequest{window, target});
}

} // namespace

void ShowImportWindow()
{
    request(ToolWindow::Import);
}

void ShowExportWindow()
{
    request(ToolWindow::Export);
}

void ShowReportWindow()
{
    request(ToolWindow::Report);
}

void ShowPasswordGenerator(GeneratorTarget target)
{
    request(ToolWindow::PasswordGenerator, target);
}

void ShowSettingsWindow()
{
    request(ToolWindow::Settings);
}

void ShowUpdateWindow()
{
    request(ToolWindow::Update);
}

void ShowAboutBox()
{
    request(ToolWindow::About);
}

void LoadAutoUpdateWindow()
{
    request(ToolWindow::AutoUpdate);
}

ToolWindowOpener setToolWindowOpener(ToolWindowOpener next)
{
    return opener().replace(std::move(next));
}

} // namespace kf
