// Main window: the commands that open other windows, documents, web pages and texts, and close
#include "mainwindow/frmMain.h"

#include "mainwindow/CloseCommand.h"
#include "mainwindow/CommandWiring.h"
#include "mainwindow/ToolWindows.h"
#include "platform/Steps.h"
#include "services/ShellMod.h"
#include "services/modLinki.h"
#include "storage/AppGlobals.h"

namespace kf {

void frmMain::connectLaunchers()
{
    onTrigger(mnuImport, [] { ShowImportWindow(); });
    onTrigger(mnuExport, [] { ShowExportWindow(); });
    onTrigger(mnuPrint, [] { ShowReportWindow(); });
    onTrigger(mnuReportList, [] { ShowReportWindow(); });
    onClick(Command11, [] { ShowReportWindow(); });
    onClick(Command12, [] { ShowReportWindow(); });
    onTrigger(mnuPassGen, [] { ShowPasswordGenerator(GeneratorTarget::None); });
    Image6->onClick = [] { ShowPasswordGenerator(GeneratorTarget::MainPassword); };
    onTrigger(mnuSettings, [] { ShowSettingsWindow(); });
    onClick(Command18, [] { ShowSettingsWindow(); });
    onTrigger(aktul, [] { ShowUpdateWindow(); });
    onTrigger(mnuUpdate, [] { ShowUpdateWindow(); });
    onTrigger(mnuAbout, [] { ShowAboutBox(); });
    onTrigger(mnuAbout2, [] { ShowAboutBox(); });
    // Runs once per enabling: the log-in starts it after a typed password.
    QObject::connect(Timer3, &QTimer::timeout, Timer3, [] { LoadAutoUpdateWindow(); });

    onTrigger(mnuOpenUrl, [this] { openShown(txtAddress->boxText()); });
    Image5->onClick = [this] { openShown(txtAddress->boxText()); };
    onTrigger(mnuOpenDoc, [this] { openShown(txtInterests->boxText()); });
    Image7->onClick = [this] { openShown(txtInterests->boxText()); };
    // The home page is the Polish one whatever the language.
    onTrigger(strwww, [this] { openShown(MakerWebAddress(QStringLiteral("/pl"))); });
    onTrigger(mnuWWW, [this] { openShown(MakerWebAddress(QStringLiteral("/pl"))); });
    onTrigger(mnuForum, [this] { openShown(MakerWebAddress(QStringLiteral("/forum"))); });
    onTrigger(read1, [] { OpenReadme(); });
    onTrigger(lic1, [] { OpenLicenceText(); });

    // Reopening and ending from the menus, so that a window closed to the notification area can
    // be brought back and the program ended.
    onTrigger(mnuOpen, [this] { showInFront(); });
    onTrigger(mnuClose, [] { RunCloseCommand(); });
    onTrigger(mnuClose2, [] { RunCloseCommand(); });
}

void frmMain::openShown(const QString &target)
{
    // An empty box has nothing to open.
    if (target.isEmpty())
        return;
    // No working folder: the open-with fallback starts in the document's own folder.
    platform::runOrShowError([&] { ShellOpen(window(), target, QString(), QString(), 1, true); }, QString(),
                             AppTitle);
}

} // namespace kf
