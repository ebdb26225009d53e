// Settings files: one INI value read or written per call (config.txt, settings.txt, cfg.txt, time.txt)
#pragma once

#include <QString>

namespace kf {

// The value of the key in the section of the file: at most 254 characters, blanks and one
// pair of enclosing quotes trimmed, "" when the file, section or key is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Sets the key in the section of the file, creating file, section and key as needed. Reports
// nothing to the user; returns false when nothing could be written (missing folder, read-only
// file, CR/LF in the value).
bool WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file);

} // namespace kf
