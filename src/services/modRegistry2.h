// Registry settings: typed values under the program's key in the current user's hive ("curLang", "SP1")
#pragma once

#include "platform/RegistryStore.h"

#include <QString>
#include <variant>

namespace kf {

// A value read from the registry: nothing, a text or a signed 32-bit integer.
using RegistryValue = std::variant<std::monostate, QString, qint32>;

// The text form of a value: the text, the integer in decimal, "" for nothing.
QString RegistryValueText(const RegistryValue &value);

// Base path and second part of the program's key, "SOFTWARE\Orv Studios\Keyfold 2008\Settings".
inline const QString RegistryBase = QStringLiteral("SOFTWARE\\Orv Studios");
inline const QString RegistrySettings = QStringLiteral("Settings");

// Status of SetTypedValue when a DWORD value's text is no number (nothing written).
constexpr long RegTypeMismatch = 13;

// base, part1 and part2 joined by "\" (empty parts skipped), runs of "\" shrunk to one, then
// every "/" turned into "\" (so "A//B" gives "A\\B").
QString JoinRegistryPath(const QString &base, const QString &part1, const QString &part2);

// The stored value (an integer stays an integer), or defaultValue as text when the key or the
// value is missing, unreadable, of another type than 1 to 5, or blank (only spaces).
// `forWrite` is accepted for callers; the store has no access rights to choose.
RegistryValue GetRegistryValue(const QString &part1, const QString &part2, const QString &valueName,
                               const QString &defaultValue = QString(),
                               platform::RegistryRoot root = platform::RegistryRoot::CurrentUser,
                               const QString &base = RegistryBase, bool forWrite = false);

// Creates the key when missing and writes the value as `valueType`. The store's status is not
// looked at: true, except for a DWORD type whose text is no number (false, nothing written).
// Type 3 and unknown types write nothing.
bool SetRegistryValue(const QString &part1, const QString &part2, const QString &valueName,
                      const QString &value, platform::RegistryRoot root = platform::RegistryRoot::CurrentUser,
                      const QString &base = RegistryBase, quint32 valueType = platform::REG_SZ);

// Reads a value of an open key. `value` starts as the empty text; `valueType` gets the stored
// type. Returns the store's status; -1 for a type outside 1 to 5 (value stays ""); when the
// data cannot be read, `value` becomes nothing. Binary data reads as "45 6E".
long QueryValue(const platform::RegistryKey &key, const QString &valueName, RegistryValue &value,
                quint32 &valueType);

// Writes a value of an open key: types 1 and 2 as code-page text with a closing NUL, types 4
// and 5 as a 32-bit integer in little-endian order (RegTypeMismatch for a text that is no
// number). Other types: nothing written, 0 returned.
long SetTypedValue(const platform::RegistryKey &key, const QString &valueName, quint32 valueType,
                   const QString &value);

} // namespace kf
