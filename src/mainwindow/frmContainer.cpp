// Notification-area window: loads the main window and gives a new profile its default options
#include "mainwindow/frmContainer.h"

#include "mainwindow/frmMain.h"
#include "platform/Steps.h"
#include "platform/desktop/Twips.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

namespace kf {

void WriteDefaultOptions()
{
    if (FileExists(ProfileFilePath(CurrentProfile(), QStringLiteral("cfg.txt"))))
        return;
    // Each write finds the profile anew, as every path of the program is computed at its use.
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"})
        WriteIniValue(QStringLiteral("setts"), QString::fromLatin1(key), QStringLiteral("1"),
                      ProfileFilePath(CurrentProfile(), QStringLiteral("cfg.txt")));
}

QWidget *frmContainer::createWindow()
{
    // Borderless, off screen and out of the task bar. A window manager may pull an off-screen
    // window back into view, so it is never put on the screen at all: it is never seen.
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->setGeometry(twipsRect(-1000, -1000, 210, 210));
    return window;
}

void frmContainer::Form_Load()
{
    platform::runEveryStep({
        [this] { window()->hide(); },
        [] { Forms::get<frmMain>().load(); },
        [] { WriteDefaultOptions(); },
    });
}

} // namespace kf
