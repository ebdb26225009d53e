// The shell seam and its fallback (nothing opens, nothing starts)
#include "platform/Shell.h"

#include "platform/Seam.h"

#include <cstdio>

namespace kf::platform {
namespace {

bool noDesktop(const QUrl &target)
{
    std::fprintf(stderr, "[no desktop] cannot open %s\n", qPrintable(target.toString()));
    return false;
}

bool noStart(const QString &program, const QStringList &, const QString &)
{
    std::fprintf(stderr, "[no desktop] cannot start %s\n", qPrintable(program));
    return false;
}

Seam<bool(const QUrl &)> &openHandler()
{
    static Seam<bool(const QUrl &)> seam(noDesktop);
    return seam;
}

Seam<bool(const QString &, const QStringList &, const QString &)> &startHandler()
{
    static Seam<bool(const QString &, const QStringList &, const QString &)> seam(noStart);
    return seam;
}

} // namespace

bool openWithDesktop(const QUrl &target)
{
    return openHandler()(target);
}

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return startHandler()(program, arguments, workingFolder);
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
