// Private-profile INI files: one value read per call, one or several written, with the Windows reading rules
#pragma once

#include "platform/VbError.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kf::platform {

// Reads the value of `key` in the section `section` of `file`. Section and key names are
// compared without regard to case; the first matching section and, in it, the first matching
// key count. Blanks around the value and one pair of enclosing quotes (" or ') are dropped.
// The result holds at most bufferSize - 1 characters (the rest is cut, as a fixed buffer
// would); `defaultValue` (equally cut) when the file, section or key is missing. The file is
// read anew on every call.
QString readProfileString(const QString &section, const QString &key, const QString &defaultValue,
                          int bufferSize, const QString &file);

// Sets `key` in `section` of `file` to `value`: the key's line is replaced where it stands, a
// new key goes after the last key line of its section, a new section at the end of the file.
// Every other line stays byte for byte; new lines end in CR LF. The file is created (0600)
// when missing, its folder never. Returns false and changes nothing when a name or the value
// holds CR or LF, the folder is missing, or the file cannot be read or written; `reason`, when
// given, then receives why.
bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                        VbError *reason = nullptr);

// Keys and their values, in the order they are set.
using ProfileValues = std::vector<std::pair<QString, QString>>;

// Sets every key of `values` in `section` of `file`, in their order and by the rules of
// writeProfileString, with one rewrite of the file: either all values land or none. Returns
// false and changes nothing when any name or value is refused or the file cannot be written;
// `reason`, when given, then receives why.
bool writeProfileStrings(const QString &section, const ProfileValues &values, const QString &file,
                         VbError *reason = nullptr);

// The same rules on a file's content (bytes in the code page); nullopt when section or key
// is missing. No length limit.
std::optional<QString> profileValue(const QByteArray &content, const QString &section, const QString &key);

// The content after setting the value, or nullopt when a name or the value holds CR or LF.
std::optional<QByteArray> withProfileValue(const QByteArray &content, const QString &section,
                                           const QString &key, const QString &value);

} // namespace kf::platform
