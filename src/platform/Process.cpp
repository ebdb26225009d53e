// Process end and restart
#include "platform/Process.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Seam.h"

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

QString startDetachedForReal(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    return process.startDetached() ? QString() : process.errorString();
}

Seam<QString(const QString &, const QStringList &, const QString &)> &starter()
{
    static Seam<QString(const QString &, const QStringList &, const QString &)> seam(startDetachedForReal);
    return seam;
}

} // namespace

void endNow(int code)
{
    if (endHandler())
        endHandler()(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

QString startDetached(const QString &program, const QStringList &arguments, const QString &folder)
{
    return starter()(program, arguments, folder);
}

StartDetachedHandler setStartDetachedHandler(StartDetachedHandler handler)
{
    return starter().replace(std::move(handler));
}

void restartProgram(const QString &failureLead)
{
    const QString folder = programFolder();
    const QString reason =
        startDetached(folder + QStringLiteral("/orv_kfold"), {QStringLiteral("/restart")}, folder);
    if (!reason.isEmpty())
        messageBox(BoxKind::Error, failureLead + QStringLiteral("\r\n") + reason,
                   QStringLiteral("Keyfold 2008"));
    endNow(0);
}

void setEndNowHandlerForTests(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace kf::platform
