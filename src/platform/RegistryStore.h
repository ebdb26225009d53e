// The current user's registry hive, kept in one file of our own (registry.ini under the config folder)
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kf::platform {

// Value types by their registry numbers. The store keeps any number with its raw bytes.
constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;
constexpr quint32 REG_DWORD_BIG_ENDIAN = 5;
constexpr quint32 REG_MULTI_SZ = 7;

// Status codes of the store's operations, numbered as the registry numbers them.
constexpr long RegSuccess = 0;
constexpr long RegFileNotFound = 2;      // no such key or value
constexpr long RegAccessDenied = 5;      // the store cannot be read or written
constexpr long RegInvalidHandle = 6;     // the key is not open
constexpr long RegInvalidParameter = 87; // CR or LF in a key path
constexpr long RegMoreData = 234;        // the value is larger than the caller's buffer

// Only the current user's hive exists here.
enum class RegistryRoot { CurrentUser };

// An open key. Nothing is held open: the key only names its path, and every operation reads
// the store file again.
struct RegistryKey
{
    QString path;
    bool open = false;
};

// A stored value: its type number and raw bytes.
struct RegistryData
{
    quint32 type = REG_NONE;
    QByteArray bytes;
};

// configFolder() + "/Orv Studios/Keyfold 2008/registry.ini".
QString registryStorePath();

// Opens an existing key. Key paths are compared without regard to case; a key exists when it
// or a key below it has been created; the empty path is the root and always exists.
long regOpenKey(RegistryRoot root, const QString &path, RegistryKey &key);

// Opens a key, creating it (with the keys above it) when missing. The store's folder is made
// 0700 and the file written whole (0600) when something new is stored.
long regCreateKey(RegistryRoot root, const QString &path, RegistryKey &key);

void regCloseKey(RegistryKey &key);

// Reads one value (names compared without regard to case). `data` is left empty on failure.
long regQueryValue(const RegistryKey &key, const QString &name, RegistryData &data);

// Stores one value of any type, replacing a value of the same name.
long regSetValue(const RegistryKey &key, const QString &name, quint32 type, const QByteArray &bytes);

} // namespace kf::platform
