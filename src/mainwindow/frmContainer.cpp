// Notification-area window: the icon, its menu, default options, the clipboard at the close
#include "mainwindow/frmContainer.h"

#include "mainwindow/frmMain.h"
#include "platform/Clipboard.h"
#include "platform/Steps.h"
#include "platform/desktop/TrayIcon.h"
#include "platform/desktop/Twips.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QCursor>

namespace kf {

void WriteDefaultOptions()
{
    if (FileExists(ProfileFilePath(CurrentProfile(), QStringLiteral("cfg.txt"))))
        return;
    // Each write finds the profile anew, as every path of the program is computed at its use.
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"})
        WriteProfileOption(QString::fromLatin1(key), QStringLiteral("1"));
}

QString TrayTip(const QString &profile)
{
    return (AppTitle + QStringLiteral(" \r\n") + profile).left(63);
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
        [this] {
            // The icon is the main window's, which loads that window (hidden) the first time.
            const QIcon icon = Forms::get<frmMain>().window()->windowIcon();
            QString tip = TrayTip(CurrentProfile());
            tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_trayIconShown = platform::addTrayIcon({icon, tip, [this](platform::TrayClick click) {
                                                         if (click != platform::TrayClick::DoubleClick)
                                                             popUpMenu();
                                                     }});
        },
        [] { WriteDefaultOptions(); },
    });
}

void frmContainer::Form_Unload()
{
    if (ReadProfileOption(QStringLiteral("s3")) == QLatin1String("1"))
        platform::clearClipboard();
}

void frmContainer::popUpMenu()
{
    frmMain &main = Forms::get<frmMain>();
    main.load();
    if (main.mnuPop)
        main.mnuPop->popup(QCursor::pos());
}

} // namespace kf
