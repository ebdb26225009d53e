// The close command shared by the menus and termination requests
#include "mainwindow/CloseCommand.h"

#include "mainwindow/frmContainer.h"
#include "mainwindow/frmMain.h"
#include "platform/Process.h"
#include "platform/SessionEnd.h"
#include "platform/desktop/DesktopSession.h"

namespace kf {

void RunCloseCommand()
{
    // Only windows already loaded are unloaded, the main window first so its entries are saved
    // before the container goes.
    if (Forms::isLoaded<frmMain>())
        Forms::get<frmMain>().unload();
    if (Forms::isLoaded<frmContainer>())
        Forms::get<frmContainer>().unload();
    platform::endNow(0);
}

void InstallEndHandlers()
{
    platform::onTerminationRequest([] { RunCloseCommand(); });
    // The first handler answers the session's request to save, the second the end of the session.
    platform::onDesktopSession([] { SaveMainWindowEntries(); }, [] { RunCloseCommand(); });
}

} // namespace kf
