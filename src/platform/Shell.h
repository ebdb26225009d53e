// Shell seam: opening a document or address with the desktop's program, starting a program
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kf::platform {

// Called once when the desktop's opener has ended: true when it reported that no program
// handles the target's type.
using OpenEnded = std::function<void(bool noProgram)>;
using OpenUrlHandler = std::function<bool(const QUrl &target, const OpenEnded &ended)>;
using StartProgramHandler = std::function<QString(const QString &program, const QStringList &arguments,
                                                  const QString &workingFolder)>;

// Opens the target with the program the desktop associates with it, without waiting for it.
// False when no opener could be started (`ended` is then never called); else true, and `ended`
// (when given) runs later on this thread. Without a window system installed nothing opens
// (false).
bool openWithDesktop(const QUrl &target, OpenEnded ended = {});

// The desktop's opener: xdg-open with the target (a local path or the URL) as its one argument.
// It tells "no program for this type" by its status: 3 in its own generic mode, 4 when it hands
// over to gio and similar tools. Only such a status returned within the window after the start
// counts; any other status, or one that comes later (some set-ups wait for the viewer and
// return the viewer's status), does not. An opener that cannot run counts as no program.
bool openWithXdgOpen(const QUrl &target, const OpenEnded &ended);
constexpr int NoProgramWindowMs = 5000;
// Test hook: a shorter window; 0 restores NoProgramWindowMs.
void setNoProgramWindowForTests(int milliseconds);

// Starts the program detached (it outlives this process), each argument one word of its
// argument list (no shell reads them); an empty working folder keeps ours. Returns "" when it
// started, else the reason. Without a window system installed nothing starts.
QString startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder);

// The real start, over QProcess; what the desktop installs as the handler.
QString startDetachedProcess(const QString &program, const QStringList &arguments,
                             const QString &workingFolder);

// Replace the implementations (the desktop installs the real ones, tests record); each returns
// the one installed before. An empty function restores the fallback.
OpenUrlHandler setOpenUrlHandler(OpenUrlHandler handler);
StartProgramHandler setStartProgramHandler(StartProgramHandler handler);

} // namespace kf::platform
