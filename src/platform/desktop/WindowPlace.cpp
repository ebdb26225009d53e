// Placing a window: centred on the screen, above the program's topmost window
#include "platform/desktop/WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace kf {
namespace {

// The program's windows, the one active last first.
std::vector<QPointer<QWidget>> &activationOrder()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool isShown(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

// Windows and dialogs only: menus and tips are never the owner of a box.
bool canOwn(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

void recordActivation(QWindow *active)
{
    if (!active)
        return;
    QWidget *window = nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == active)
            window = candidate;
    }
    if (!window || !canOwn(window))
        return;
    auto &order = activationOrder();
    std::erase_if(order, [window](const QPointer<QWidget> &w) { return !w || w == window; });
    order.insert(order.begin(), window);
}

// A modal window that closes hands the keyboard back to the window that owns it. The window
// manager's own choice goes wrong when the owner closes right after the box (a result box, then
// its dialog): the manager may still see the owner, and the window under it as blocked by it,
// and give the focus to another program's window, or to none.
class OwnerActiveAgain : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        const auto *closing = static_cast<QWidget *>(watched);
        if (!closing->isWindow() || !closing->isModal() || !closing->parentWidget())
            return false;
        QWidget *owner = closing->parentWidget()->window();
        if (isShown(owner))
            owner->activateWindow();
        return false;
    }
};

QMetaObject::Connection &activationTracking()
{
    static QMetaObject::Connection connection;
    return connection;
}

QPointer<OwnerActiveAgain> &ownerActivation()
{
    static QPointer<OwnerActiveAgain> filter;
    return filter;
}

} // namespace

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QWidget *topmostWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow(); active && canOwn(active))
        return active;
    for (const QPointer<QWidget> &window : activationOrder()) {
        if (isShown(window))
            return window;
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window) && isShown(window))
            return window;
    }
    return nullptr;
}

void trackActiveWindows()
{
    if (activationTracking() || !qApp)
        return;
    activationTracking() =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, recordActivation);
}

void activateOwnersOfClosingModals()
{
    if (ownerActivation() || !qApp)
        return;
    ownerActivation() = new OwnerActiveAgain(qApp);
    qApp->installEventFilter(ownerActivation());
}

void stopWindowActivationCare()
{
    QObject::disconnect(activationTracking());
    activationTracking() = {};
    activationOrder().clear();
    delete ownerActivation(); // a deleted filter is removed from the application
}

} // namespace kf
