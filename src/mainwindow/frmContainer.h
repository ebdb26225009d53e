// Notification-area window: the hidden window that keeps the program alive after log-in
#pragma once

#include "platform/desktop/Form.h"

#include <QString>

namespace kf {

// Writes all options on as the default cfg.txt of a profile that has none.
void WriteDefaultOptions();

// The icon's tip: the program's title, a line break and the profile, cut to 63 characters as
// the notification area's tip field holds them.
QString TrayTip(const QString &profile);

class frmContainer : public Form
{
public:
    // The icon is in the notification area, so a closed main window can be reopened from it.
    bool trayIconShown() const { return m_trayIconShown; }

    // Left and right release: the main window's notification-area menu, at the mouse. A main
    // window closed with its close box is loaded again (hidden) for it.
    void popUpMenu();

protected:
    QWidget *createWindow() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool m_trayIconShown = false;
};

} // namespace kf
