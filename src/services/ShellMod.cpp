// Opening a file, document or web address with its program, and the open-with fallback
#include "services/ShellMod.h"

#include "platform/FileDialogs.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace kf {
namespace {

// The web address a text stands for: a text with a scheme of two letters or more ("c:" would be a
// drive) as it is, a text starting with "www." as an http address; nothing for a local path.
std::optional<QUrl> addressOf(const QString &file)
{
    const QUrl url(file);
    if (url.isValid() && url.scheme().size() >= 2)
        return url;
    if (file.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        const QUrl web(QStringLiteral("http://") + file);
        if (web.isValid())
            return web;
    }
    return std::nullopt;
}

int localFileResult(const QString &file)
{
    if (file.isEmpty())
        return ShellFileNotFound;
    const QFileInfo info(file);
    if (!QFileInfo(info.absolutePath()).isDir())
        return ShellPathNotFound;
    if (!info.exists())
        return ShellFileNotFound;
    if (!info.isReadable())
        return ShellAccessDenied;
    return 0;
}

void openWith(QWidget *owner, const QString &file, const QString &parameters, const QString &workingFolder)
{
    const QString program =
        platform::askProgram(owner, QStringLiteral("Open With"), QStringLiteral("/usr/bin"));
    if (program.isEmpty())
        return;
    QStringList arguments = QProcess::splitCommand(parameters);
    arguments << file;
    // Whether the program started is not examined: the user sees it or not.
    platform::startProgram(program, arguments, workingFolder);
}

} // namespace

std::optional<platform::VbError> shellResultError(int result)
{
    switch (result) {
    case 0:
    case 8:
        return platform::vbErrorFor(7);
    case 2:
        return platform::vbErrorFor(53);
    case 3:
        return platform::vbErrorFor(76);
    case 5:
        return platform::vbErrorFor(70);
    case 11:
        return platform::vbErrorFor(321);
    case 26:
        return platform::VbError{26, QStringLiteral("A Sharing violation occurred.")};
    case 27:
        return platform::VbError{27, QStringLiteral("The filename association is incomplete or invalid.")};
    case 28:
        // The time-out is raised as 25, not 28.
        return platform::VbError{
            25, QStringLiteral("The DDE transaction could not be completed because the request timed out.")};
    case 29:
        return platform::VbError{29, QStringLiteral("The DDE transaction failed.")};
    case 30:
        return platform::VbError{30, QStringLiteral("The DDE transaction could not be completed because "
                                                    "other DDE transactions were being processed.")};
    case 32:
        return platform::vbErrorFor(48);
    default:
        return std::nullopt;
    }
}

int shellOpenResult(const QString &file, const std::function<void()> &noProgram)
{
    QUrl target;
    if (const std::optional<QUrl> address = addressOf(file)) {
        target = *address;
    } else {
        if (const int failure = localFileResult(file))
            return failure;
        target = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    }
    const auto ended = [noProgram](bool none) {
        if (none && noProgram)
            noProgram();
    };
    return platform::openWithDesktop(target, ended) ? ShellOpened : ShellNoAssociation;
}

QString shellWorkingFolder(const QString &file, const QString &directory)
{
    if (!directory.isEmpty() || addressOf(file))
        return directory;
    return file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
}

void ShellOpen(QWidget *owner, const QString &file, const QString &parameters, const QString &directory,
               int showCommand, bool raiseErrors)
{
    Q_UNUSED(showCommand);
    // The desktop may tell that no program handles the file after the owner has closed.
    const QPointer<QWidget> guardedOwner(owner);
    const QString folder = shellWorkingFolder(file, directory);
    const auto chooseProgram = [guardedOwner, file, parameters, folder] {
        openWith(guardedOwner.data(), file, parameters, folder);
    };
    const int result = shellOpenResult(file, chooseProgram);
    if (result == ShellNoAssociation) {
        chooseProgram();
        return;
    }
    if (const auto error = shellResultError(result); error && raiseErrors)
        throw *error;
}

} // namespace kf
