// The notification-area seam over QSystemTrayIcon
#include "platform/desktop/TrayIcon.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <QSystemTrayIcon>

namespace kf::platform {
namespace {

// Builds and shows the icon, or returns false when the desktop has no notification area, before
// anything is created, so no icon object is left behind in that case.
bool qtAddTrayIcon(const TrayIconRequest &request)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // Owned by the application: the icon stays until the process ends.
    auto *icon = new QSystemTrayIcon(request.icon, QCoreApplication::instance());
    icon->setToolTip(request.tip);
    // The lambda holds its own copy of onClick, so the request may be gone after this call; the
    // icon is the connection's context, so the connection lives exactly as long as the icon.
    QObject::connect(icon, &QSystemTrayIcon::activated, icon,
                     [onClick = request.onClick](QSystemTrayIcon::ActivationReason reason) {
                         if (!onClick)
                             return;
                         switch (reason) {
                         case QSystemTrayIcon::Trigger:
                             onClick(TrayClick::LeftRelease);
                             break;
                         case QSystemTrayIcon::Context:
                             onClick(TrayClick::RightRelease);
                             break;
                         case QSystemTrayIcon::DoubleClick:
                             onClick(TrayClick::DoubleClick);
                             break;
                         // Middle clicks and unknown reasons reach no callback.
                         default:
                             break;
                         }
                     });
    icon->show();
    return true;
}

// Built on first use, with the Qt implementation as the handler it starts with.
Seam<bool(const TrayIconRequest &)> &trayIcon()
{
    static Seam<bool(const TrayIconRequest &)> seam(qtAddTrayIcon);
    return seam;
}

} // namespace

bool addTrayIcon(const TrayIconRequest &request)
{
    return trayIcon()(request);
}

TrayIconHandler setTrayIconHandler(TrayIconHandler next)
{
    // Hands back the handler that was installed before, so a test can put it back when it is done.
    return trayIcon().replace(std::move(next));
}

} // namespace kf::platform
