// Program entry point of orv_kfold and orv_kfold_usb
#include "mainwindow/CloseCommand.h"
#include "platform/MessageBox.h"
#include "platform/SessionEnd.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/Form.h"
#include "platform/desktop/FormLook.h"
#include "startup/frmSplash.h"
#include "tools/OpenToolWindows.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program lives on after its last window closes (notification area); it ends only by
    // its own commands.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(kf::programIcon());
    kf::installFontSubstitutions();
    kf::platform::installDesktopServices();
    kf::platform::installMessageLogFromEnvironment();
    kf::installToolWindows();
    // Logging out or being told to end saves the entries first, as a close command does.
    kf::platform::onTerminationRequest([] { kf::RunCloseCommand(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [](QSessionManager &) { kf::RunCloseCommand(); });
    kf::Forms::get<kf::frmSplash>().show();
    return QApplication::exec();
}
