// Placing a window: centred on the screen
#include "platform/desktop/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kf {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace kf
