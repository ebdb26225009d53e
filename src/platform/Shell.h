// Shell seam: opening a document or address with the desktop's program, starting a program
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kf::platform {

using OpenUrlHandler = std::function<bool(const QUrl &target)>;
using StartProgramHandler = std::function<QString(const QString &program, const QStringList &arguments,
                                                  const QString &workingFolder)>;

// Opens the target with the program the desktop associates with it; false when the desktop
// found none or could not start it. Without a window system installed nothing opens (false).
bool openWithDesktop(const QUrl &target);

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
