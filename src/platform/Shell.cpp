// The shell seam, its fallback (nothing opens, nothing starts) and the real start of a program
#include "platform/Shell.h"

#include "platform/Seam.h"

#include <QProcess>

#include <cstdio>

namespace kf::platform {
namespace {

bool noDesktop(const QUrl &target)
{
    std::fprintf(stderr, "[no desktop] cannot open %s\n", qPrintable(target.toString()));
    return false;
}

QString noStart(const QString &program, const QStringList &, const QString &)
{
    std::fprintf(stderr, "[no desktop] cannot start %s\n", qPrintable(program));
    return QStringLiteral("No desktop to start programs on.");
}

Seam<bool(const QUrl &)> &openHandler()
{
    static Seam<bool(const QUrl &)> seam(noDesktop);
    return seam;
}

Seam<QString(const QString &, const QStringList &, const QString &)> &startHandler()
{
    static Seam<QString(const QString &, const QStringList &, const QString &)> seam(noStart);
    return seam;
}

} // namespace

bool openWithDesktop(const QUrl &target)
{
    return openHandler()(target);
}

QString startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return startHandler()(program, arguments, workingFolder);
}

QString startDetachedProcess(const QString &program, const QStringList &arguments,
                             const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    return process.startDetached() ? QString() : process.errorString();
}

OpenUrlHandler setOpenUrlHandler(OpenUrlHandler next)
{
    return openHandler().replace(std::move(next));
}

StartProgramHandler setStartProgramHandler(StartProgramHandler next)
{
    return startHandler().replace(std::move(next));
}

} // namespace kf::platform
