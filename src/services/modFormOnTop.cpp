// Putting a window into the always-on-top band of the desktop or taking it out
#include "services/modFormOnTop.h"

#include <QWidget>

namespace kf {

void SetFormOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    // Changing the flag hides the window; it is shown again (as the Windows call always showed
    // it), but without taking the focus from the window that has it.
    const bool withoutActivating = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
}

} // namespace kf
