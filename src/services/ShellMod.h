// Opening a file, document or web address with its program, and the open-with fallback
#pragma once

#include "platform/VbError.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kf {

// Result codes of an open, in the numbering the program's error table uses.
constexpr int ShellOpened = 42;      // anything above 32 is success
constexpr int ShellFileNotFound = 2; // the file is missing
constexpr int ShellPathNotFound = 3; // its folder is missing
constexpr int ShellAccessDenied = 5; // it cannot be read
constexpr int ShellNoAssociation = 31;

// The error an open result raises, or nothing (success, no association and the results the
// table does not list).
std::optional<platform::VbError> shellResultError(int result);

// Opens the file: a text with a URL scheme ("https:", "mailto:", "file:") as that URL, a text
// starting with "www." as an http address, anything else as a local path, checked first.
// Returns one of the result codes above: ShellOpened once the desktop's opener has started,
// ShellNoAssociation when none could start. noProgram (when given) runs later if the opener
// then reports that no program handles the file's type.
int shellOpenResult(const QString &file, const std::function<void()> &noProgram = {});

// The folder an open-with program starts in: the directory when given, else the file's folder
// up to and including its last "/" (empty for a URL or a bare name).
QString shellWorkingFolder(const QString &file, const QString &directory);

// Opens the file with the desktop's program. With no program for it the user is asked to
// choose one, which is then started with the parameters (if any) and the file as one argument;
// nothing is raised in that case. The desktop may tell only after this call has returned; the
// question then belongs to the owner given here if that window still exists. Other failures throw their
// VbError when raiseErrors is true. showCommand is kept for callers: every window opens normally.
void ShellOpen(QWidget *owner, const QString &file, const QString &parameters, const QString &directory,
               int showCommand = 1, bool raiseErrors = true);

} // namespace kf
