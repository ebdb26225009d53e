// Program folder and per-user folders
#include "platform/Paths.h"

#include "platform/FileService.h"

#include <QDir>
#include <QFileInfo>

namespace kf::platform {
namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString homeFolder()
{
    return qEnvironmentVariable("HOME", QDir::homePath());
}

QString envFolder(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    // The XDG rules ignore a relative value.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : fallback;
}

} // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    static const QString real = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return real.isEmpty() ? QDir::currentPath() : QFileInfo(real).absolutePath();
}

void setProgramFolderForTests(const QString &folder)
{
    programFolderOverride() = folder;
}

QString localAppDataFolder()
{
    const QString fallback = homeFolder() + QStringLiteral("/.local/share");
    for (const QString &candidate : {envFolder("XDG_DATA_HOME", fallback), fallback}) {
        if (makeFolderTree(candidate))
            return QDir::cleanPath(candidate);
    }
    return QString();
}

QString configFolder()
{
    return QDir::cleanPath(envFolder("XDG_CONFIG_HOME", homeFolder() + QStringLiteral("/.config")));
}

} // namespace kf::platform
