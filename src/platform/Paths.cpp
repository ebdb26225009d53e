// Program folder and per-user folders
#include "platform/Paths.h"

#include "platform/FileService.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kf::platform {
namespace {

// An empty string means no override is set.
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

// No second "/" is added after a folder that already ends in one, so "/" and "a" give "/a". An
// empty folder gives just the name.
QString joinPath(const QString &folder, const QString &name)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder + name
                                                                 : folder + QLatin1Char('/') + name;
}

// The entry of the folder named `name`: the exact one, else the first in name order that
// matches ignoring case, else "" (also when the folder is missing or no folder).
QString matchingEntry(const QString &folder, const QString &name)
{
    // Hidden and System let dot files and special entries match too. NoSort works because the loop
    // picks the first match itself.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    QString best;
    for (const QString &entry : entries) {
        if (entry == name)
            return entry;
        // QString's < compares UTF-16 code units, so among "english" and "English" the name
        // "ENGLISH" gets "English".
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (best.isEmpty() || entry < best))
            best = entry;
    }
    return best;
}

} // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    // Worked out once per process and with links resolved. When /proc cannot be read, the current
    // folder is used instead.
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
    // With XDG_DATA_HOME unset or relative, both candidates are the same fallback, so it is tried
    // twice.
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

QString resolveCaseInsensitive(const QString &base, const QString &relative)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QString path = base;
    bool matching = true;
    for (const QString &component : relative.split(separators, Qt::SkipEmptyParts)) {
        // Once a component has no entry, the folder reached does not exist, so later components
        // are joined as given without listing anything. For example "/opt/kf" and
        // "\languages\english" give "/opt/kf/languages/English".
        const QString entry = matching ? matchingEntry(path, component) : QString();
        matching = !entry.isEmpty();
        path = joinPath(path, matching ? entry : component);
    }
    // An empty or separator-only relative path returns the base unchanged.
    return path;
}

} // namespace kf::platform
