// Data folder, profile folders, folder trees and the profile list users.txt
#include "storage/modDirectories.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TextLines.h"
#include "storage/AppGlobals.h"
#include "storage/LogIn.h"
#include "storage/modIni2.h"

#include <QDir>
#include <QFileInfo>

namespace kf {
namespace {

constexpr int kMaxProfileNameLength = 254;

// The INI reader trims blanks and an enclosing pair of either quote, so a name with one of
// these at either end would read back as another name.
bool isBlankOrQuote(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'"' || c == u'\'';
}

// First run: the Administrator profile with its folder, config.txt entries, marker, profile
// list and options. The list is written whatever became of the marker, so that the log-in
// always has a profile to offer; any other failing step ends the creation and the next start
// tries again.
void createAdministratorProfile()
{
    const QString data = DataFolder();
    if (!CreateFolderPath(data + AdminProfile))
        return;
    if (!WriteConfigValue(QStringLiteral("default"), AdminProfile) ||
        !WriteConfigValue(QStringLiteral("current"), AdminProfile))
        return;
    const QString program = platform::programFolder();
    const bool marked = !platform::copyReplace(program + QStringLiteral("/dummy.dat"),
                                               ProfileFilePath(AdminProfile, "dummy.dat"))
                             .isError();
    const QString list = data + QStringLiteral("users.txt");
    if (FileExists(program + QStringLiteral("/users.txt"))
            ? platform::copyReplace(program + QStringLiteral("/users.txt"), list).isError()
            : !SaveListToFile(list, {AdminProfile}))
        return;
    if (!marked)
        return;
    const QString cfg = ProfileFilePath(AdminProfile, QStringLiteral("cfg.txt"));
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"}) {
        if (!WriteIniValue(QStringLiteral("setts"), QString::fromLatin1(key), QStringLiteral("1"), cfg))
            return;
    }
}

// A list lost after the first run is made again from the profiles on disk: the Administrator
// first, then every other folder that holds a marker and whose name can be a profile. Links are
// passed over, as the program never makes one. config.txt and the options stay as they are.
QStringList rebuildUserList(const QString &path)
{
    QStringList names{AdminProfile};
    const QDir data(DataFolder());
    const QStringList folders =
        data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : folders) {
        if (name != AdminProfile && IsValidProfileName(name) &&
            FileExists(ProfileFilePath(name, QStringLiteral("dummy.dat"))))
            names += name;
    }
    SaveListToFile(path, names);
    return names;
}

} // namespace

QString DataFolder()
{
    QString folder = PortableMode ? platform::programFolder() : platform::localAppDataFolder();
    if (folder.isEmpty()) {
        // Without a home for the data nothing can be stored; never fall back to "/".
        platform::messageBox(
            platform::BoxKind::Error,
            QStringLiteral("The folder for the program's data could not be found or created."), AppTitle);
        platform::endNow(1);
    }
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + DataFolderTail;
}

bool IsValidProfileName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxProfileNameLength || name == u"." || name == u"..")
        return false;
    if (isBlankOrQuote(name.front()) || isBlankOrQuote(name.back()))
        return false;
    // users.txt and config.txt hold the name in the code page; "Jan?" is not "Jan中".
    if (platform::firstUnmappable(name) >= 0)
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString ProfileFolder(const QString &name)
{
    return IsValidProfileName(name) ? DataFolder() + name + u'/' : QString();
}

QString ConfigFilePath()
{
    return DataFolder() + QStringLiteral("config.txt");
}

QString UsersFilePath()
{
    return DataFolder() + QStringLiteral("users.txt");
}

QString ProfileFilePath(const QString &name, const QString &fileName)
{
    const QString folder = ProfileFolder(name);
    return folder.isEmpty() ? QString() : folder + fileName;
}

QString ReadConfigValue(const QString &key)
{
    return ReadIniValue(QStringLiteral("user"), key, ConfigFilePath());
}

bool WriteConfigValue(const QString &key, const QString &value, platform::VbError *reason)
{
    return WriteIniValue(QStringLiteral("user"), key, value, ConfigFilePath(), reason);
}

bool WriteConfigValues(const IniValues &values, platform::VbError *reason)
{
    return WriteIniValues(QStringLiteral("user"), values, ConfigFilePath(), reason);
}

QString CurrentProfile()
{
    return ReadConfigValue(QStringLiteral("current"));
}

QString ReadProfileOption(const QString &key)
{
    return ReadIniValue(QStringLiteral("setts"), key,
                        ProfileFilePath(CurrentProfile(), QStringLiteral("cfg.txt")));
}

bool WriteProfileOption(const QString &key, const QString &value)
{
    return WriteIniValue(QStringLiteral("setts"), key, value,
                         ProfileFilePath(CurrentProfile(), QStringLiteral("cfg.txt")));
}

bool CreateFolderPath(const QString &path)
{
    return platform::makeFolderTree(path);
}

bool DeleteFolderTree(const QString &path, platform::VbError *reason)
{
    QString folder = path;
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return platform::removeFolderTree(folder, reason);
}

QStringList LoadUserList(const QString &path)
{
    QByteArray bytes;
    if (!platform::readFileBytes(path, bytes).isError())
        return platform::textLines(bytes);
    // Only the first run lacks the Administrator's marker.
    if (AdminProfileExists())
        return rebuildUserList(path);
    createAdministratorProfile();
    return {AdminProfile};
}

bool CreateProfileMarker(const QString &name)
{
    const QString marker = ProfileFilePath(name, QStringLiteral("dummy.dat"));
    if (marker.isEmpty() || !platform::isFolder(ProfileFolder(name)))
        return false;
    if (FileExists(marker))
        return true;
    if (!platform::copyReplace(platform::programFolder() + QStringLiteral("/dummy.dat"), marker).isError())
        return true;
    return !platform::writeFileAtomic(marker, QByteArray()).isError();
}

bool SaveListToFile(const QString &path, const QStringList &names, platform::VbError *reason)
{
    QByteArray bytes;
    for (const QString &name : names)
        bytes += platform::toAnsi(name) + "\r\n";
    const platform::VbError error = platform::writeFileAtomic(path, bytes);
    if (reason)
        *reason = error;
    return !error.isError();
}

bool LoadComboFromFile(const QString &path, QStringList &names)
{
    QByteArray bytes;
    const bool ok = !platform::readFileBytes(path, bytes).isError();
    names = platform::textLines(bytes);
    return ok;
}

bool FileExists(const QString &path)
{
    return platform::isFile(path);
}

void TidyDataTree()
{
    const QString data = DataFolder();
    if (!platform::isFolder(data))
        return;
    platform::makeTreePrivate(data);
    // The files the program saves in the data folder and in a profile folder.
    const QStringList saved = {QStringLiteral("config.txt"),   QStringLiteral("users.txt"),
                               QStringLiteral("settings.txt"), QStringLiteral("cfg.txt"),
                               QStringLiteral("time.txt"),     QStringLiteral("list.dat"),
                               QStringLiteral("dummy.dat")};
    platform::removeAtomicWriteLeftovers(data, saved);
    const QDir dir(data);
    for (const QString &profile : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!QFileInfo(dir.filePath(profile)).isSymLink())
            platform::removeAtomicWriteLeftovers(dir.filePath(profile), saved);
    }
}

} // namespace kf
