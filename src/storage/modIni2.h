// Settings files: one INI value read, one or several written (config.txt, settings.txt, cfg.txt, time.txt)
#pragma once

#include "platform/VbError.h"

#include <QString>
#include <utility>
#include <vector>

namespace kf {

// The value of the key in the section of the file: at most 254 characters, blanks and one
// pair of enclosing quotes trimmed, "" when the file, section or key is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Sets the key in the section of the file, creating file, section and key as needed. Reports
// nothing to the user; returns false when nothing could be written (missing folder, read-only
// file, CR/LF in the value), and `reason`, when given, then receives why.
bool WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file,
                   platform::VbError *reason = nullptr);

// Keys and their values, in the order they are set.
using IniValues = std::vector<std::pair<QString, QString>>;

// Sets several keys of the section with one rewrite of the file that keeps its other lines:
// either every value is written or, when one is refused (CR/LF) or the file cannot be written,
// none. Reports nothing to the user; returns false when nothing was written, and `reason`, when
// given, then receives why.
bool WriteIniValues(const QString &section, const IniValues &values, const QString &file,
                    platform::VbError *reason = nullptr);

} // namespace kf
