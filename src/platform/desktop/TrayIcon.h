// Notification-area seam: the program's icon in the desktop's notification area
#pragma once

#include <QIcon>
#include <QString>
#include <functional>

namespace kf::platform {

// What the user did with the icon.
enum class TrayClick { LeftRelease, RightRelease, DoubleClick };

struct TrayIconRequest
{
    QIcon icon;
    QString tip;
    std::function<void(TrayClick)> onClick;
};

using TrayIconHandler = std::function<bool(const TrayIconRequest &request)>;

// Adds the icon for the rest of the process; it is never changed or removed. False when the
// desktop has no notification area, so the icon cannot be reached.
bool addTrayIcon(const TrayIconRequest &request);

// Replaces the implementation (tests record the request and click it); returns the one
// installed before. An empty function restores the desktop's notification area.
TrayIconHandler setTrayIconHandler(TrayIconHandler handler);

} // namespace kf::platform
