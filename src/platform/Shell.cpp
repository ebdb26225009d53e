// The shell seam, its fallback (nothing opens, nothing starts) and the real start of a program
#include "platform/Shell.h"

#include "platform/Seam.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace kf::platform {
namespace {

bool noDesktop(const QUrl &target, const OpenEnded &)
{
    std::fprintf(stderr, "[no desktop] cannot open %s\n", qPrintable(target.toString()));
    return false;
}

QString noStart(const QString &program, const QStringList &, const QString &)
{
    std::fprintf(stderr, "[no desktop] cannot start %s\n", qPrintable(program));
    return QStringLiteral("No desktop to start programs on.");
}

Seam<bool(const QUrl &, const OpenEnded &)> &openHandler()
{
    static Seam<bool(const QUrl &, const OpenEnded &)> seam(noDesktop);
    return seam;
}

// Read afresh by each openWithXdgOpen call, so the test hook takes effect on the next open.
int &noProgramWindow()
{
    static int milliseconds = NoProgramWindowMs;
    return milliseconds;
}

Seam<QString(const QString &, const QStringList &, const QString &)> &startHandler()
{
    static Seam<QString(const QString &, const QStringList &, const QString &)> seam(noStart);
    return seam;
}

} // namespace

bool openWithDesktop(const QUrl &target, OpenEnded ended)
{
    return openHandler()(target, ended);
}

bool openWithXdgOpen(const QUrl &target, const OpenEnded &ended)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // Allocated without a parent so it outlives this call; the end lambda frees it with
    // deleteLater once it has finished or failed to start.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments(
        {target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
    // The opener, and the viewer it may wait for, can outlive us: they get none of our pipes.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    // Copied at start, so changing the window later does not affect an opener that is already
    // running.
    const int window = noProgramWindow();
    const auto end = [process, ended](bool noProgram) {
        // Disconnecting first makes sure `ended` runs at most once, even if both the error and the
        // finished signal arrive.
        process->disconnect();
        process->deleteLater();
        if (ended)
            ended(noProgram);
    };
    QObject::connect(
        process, &QProcess::finished, process, [end, clock, window](int status, QProcess::ExitStatus how) {
            // With the 5000 ms window, a status of 3 at 1200 ms gives noProgram true; the same
            // status at 6000 ms, any other status, or a crash gives false.
            end(how == QProcess::NormalExit && (status == 3 || status == 4) && !clock.hasExpired(window));
        });
    // An opener that cannot run opens nothing either: the file gets the open-with choice.
    QObject::connect(process, &QProcess::errorOccurred, process, [end](QProcess::ProcessError error) {
        // Any other error is left to the finished handler, so only a failed start counts as no
        // program here.
        if (error == QProcess::FailedToStart)
            end(true);
    });
    process->start();
    // True as soon as the start is requested: a missing opener is the only case that returns
    // false, and a failed start arrives later as ended(true).
    return true;
}

void setNoProgramWindowForTests(int milliseconds)
{
    // Zero or a negative number restores the default window.
    noProgramWindow() = milliseconds > 0 ? milliseconds : NoProgramWindowMs;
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
    // The local QProcess only launches the child; the detached child keeps running after this
    // object is destroyed, and a failed start returns QProcess's error text.
    return process.startDetached() ? QString() : process.errorString();
}

OpenUrlHandler setOpenUrlHandler(OpenUrlHandler next)
{
    // Seam::replace returns the previous handler, and an empty one puts noDesktop back in place.
    return openHandler().replace(std::move(next));
}

StartProgramHandler setStartProgramHandler(StartProgramHandler next)
{
    return startHandler().replace(std::move(next));
}

} // namespace kf::platform
