// Program-wide constants and the start-up flag that decides where the data lives
#pragma once

#include <QString>

namespace kf {

// Caption of every message box, part of the registry key and of the instance lock's name.
inline const QString AppTitle = QStringLiteral("Keyfold 2008");

// Major, ".", minor and revision without a separator: version 2.1.0 reads "2.10".
inline const QString ProgramVersion = QStringLiteral("2.10");

// True when usb.inf lies beside the program: the data then lives under the program's folder.
// Set once at start-up.
extern bool PortableMode;

} // namespace kf
