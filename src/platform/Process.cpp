// Process end and restart
#include "platform/Process.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace kf::platform {
namespace {

std::function<void(int)> &endHandler()
{
    // A function-local static that stays empty until a test installs a handler, so by default
    // endNow goes straight to the real exit.
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void endNow(int code)
{
    if (endHandler())
        endHandler()(code);
    std::fflush(nullptr);
    // _Exit runs no atexit handlers or static destructors, so the flush just before it is the only
    // thing that writes out buffered standard output.
    std::_Exit(code);
}

void restartProgram(const QString &failureLead)
{
    const QString folder = programFolder();
    const QString reason =
        startProgram(folder + QStringLiteral("/orv_kfold"), {QStringLiteral("/restart")}, folder);
    if (!reason.isEmpty())
        messageBox(BoxKind::Error, failureLead + QStringLiteral("\r\n") + reason,
                   QStringLiteral("Keyfold 2008"));
    // Reached whether or not the start failed (after the box when it did), so the process always
    // ends with code 0 here.
    endNow(0);
}

void setEndNowHandlerForTests(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace kf::platform
