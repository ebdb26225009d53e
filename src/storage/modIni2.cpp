// Settings files: ReadIniValue and WriteIniValue over the private-profile functions
#include "storage/modIni2.h"

#include "platform/PrivateProfile.h"

namespace kf {
namespace {

// The reader's fixed buffer: 254 characters and the terminating zero.
constexpr int IniBufferSize = 255;

} // namespace

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    return platform::readProfileString(section, key, QString(), IniBufferSize, file);
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file,
                   platform::VbError *reason)
{
    return platform::writeProfileString(section, key, value, file, reason);
}

bool WriteIniValues(const QString &section, const IniValues &values, const QString &file,
                    platform::VbError *reason)
{
    return platform::writeProfileStrings(section, values, file, reason);
}

} // namespace kf
