// Profile existence tests: a profile exists while its marker dummy.dat exists
#include "storage/LogIn.h"

#include "storage/modDirectories.h"

namespace kf {

bool ConfiguredUserExists(const QString &key)
{
    const QString name = ReadConfigValue(key);
    return !name.isEmpty() && ProfileExists(name);
}

bool ProfileExists(const QString &name)
{
    const QString marker = ProfileFilePath(name, QStringLiteral("dummy.dat"));
    return !marker.isEmpty() && FileExists(marker);
}

bool AdminProfileExists()
{
    return ProfileExists(AdminProfile);
}

} // namespace kf
