// Storage of the start-up flag and the version text
#include "storage/AppGlobals.h"

#ifndef KEYFOLD_VERSION_MAJOR
#error "KEYFOLD_VERSION_MAJOR, _MINOR and _PATCH must give the program's version"
#endif

namespace kf {

QString VersionText(int major, int minor, int revision)
{
    return QString::number(major) + u'.' + QString::number(minor) + QString::number(revision);
}

const QString ProgramVersion =
    VersionText(KEYFOLD_VERSION_MAJOR, KEYFOLD_VERSION_MINOR, KEYFOLD_VERSION_PATCH);

bool PortableMode = false;

} // namespace kf
