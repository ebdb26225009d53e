// The shell seam and its fallback (nothing opens, nothing starts)
#include "platform/Shell.h"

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

OpenUrlHandler &openHandler()
{
    static OpenUrlHandler h = noDesktop;
    return h;
}

StartProgramHandler &startHandler()
{
    static StartProgramHandler h = noStart;
    return h;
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
    OpenUrlHandler previous = std::move(openHandler());
    openHandler() = next ? std::move(next) : OpenUrlHandler(noDesktop);
    return previous;
}

StartProgramHandler setStartProgramHandler(StartProgramHandler next)
{
    StartProgramHandler previous = std::move(startHandler());
    startHandler() = next ? std::move(next) : StartProgramHandler(noStart);
    return previous;
}

} // namespace kf::platform
