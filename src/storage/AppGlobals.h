// Program-wide constants and the start-up flag that decides where the data lives
#pragma once

#include <QString>

namespace kf {

// Caption of every message box, part of the registry key and of the instance lock's name.
inline const QString AppTitle = QStringLiteral("Keyfold 2008");

// Major, ".", minor and revision, each in decimal without leading zeros and no separator between
// minor and revision: version 2.1.0 reads "2.10".
QString VersionText(int major, int minor, int revision);

// The version text of this build, from the project's version.
extern const QString ProgramVersion;

// True when usb.inf lies beside the program: the data then lives under the program's folder.
// Set once at start-up.
extern bool PortableMode;

} // namespace kf
