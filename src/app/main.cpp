// Program entry point of orv_kfold and orv_kfold_usb
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kf::LoadLanguage();
    kf::PortableMode = kf::platform::isFile(kf::platform::programFolder() + QStringLiteral("/usb.inf"));
    // The windows (splash, log-in, main window) are not part of this build yet.
    std::fprintf(stderr, "%s: storage core ready (%s data); the windows are not built yet.\n",
                 qPrintable(kf::AppTitle), kf::PortableMode ? "portable" : "installed");
    return 0;
}
