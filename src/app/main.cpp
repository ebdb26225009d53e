// Program entry point of orv_kfold and orv_kfold_usb
#include "app/OpenToolWindows.h"
#include "mainwindow/CloseCommand.h"
#include "platform/MessageBox.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/Form.h"
#include "platform/desktop/FormLook.h"
#include "startup/frmSplash.h"

#include <QApplication>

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
    // A logout saves the entries; being told to end saves them as a close command does.
    kf::InstallEndHandlers();
    kf::Forms::get<kf::frmSplash>().show();
    return QApplication::exec();
}
