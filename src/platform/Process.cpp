// Process end and restart
#include "platform/Process.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace kf::platform {
namespace {

std::function<void(int)> &endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void endNow(int code)
{
    if (endHandler())
        endHandler()(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

void restartProgram()
{
    const QString folder = programFolder();
    if (!QProcess::startDetached(folder + QStringLiteral("/orv_kfold"), {QStringLiteral("/restart")}, folder))
        messageBox(BoxKind::Error, QStringLiteral("Keyfold 2008 could not be started again."),
                   QStringLiteral("Keyfold 2008"));
    endNow(0);
}

void setEndNowHandlerForTests(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace kf::platform
