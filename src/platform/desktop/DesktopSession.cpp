// The desktop session's save and end requests
#include "platform/desktop/DesktopSession.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>

namespace kf::platform {
namespace {

struct Handlers
{
    std::function<void()> save;
    std::function<void()> end;
};

Handlers &handlers()
{
    static Handlers stored;
    return stored;
}

} // namespace

void onDesktopSession(std::function<void()> save, std::function<void()> end)
{
    handlers() = {std::move(save), std::move(end)};
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Connected once per application object; the handlers are looked up at each request.
    static QPointer<QGuiApplication> connected;
    if (connected == app)
        return;
    connected = app;
    // Ending the process here is not allowed: the logout may still be cancelled.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                     [](QSessionManager &) { runSessionSave(); });
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
        if (handlers().end)
            handlers().end();
    });
}

void runSessionSave()
{
    if (handlers().save)
        handlers().save();
}

} // namespace kf::platform
