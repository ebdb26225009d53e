// The registry store file: parsing, lookup and whole-file rewrites
#include "platform/RegistryStore.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

namespace kf::platform {
namespace {

// File form, one block per key, texts in the code page, lines ending in CR LF:
//   [SOFTWARE\Orv Studios\Keyfold 2008\Settings]
//   "curLang"=hex(1):45,6e,67,6c,69,73,68,00
// Value names are quoted with \\, \", \r and \n escaped; data is the raw bytes in hex.
struct StoreValue
{
    QString name;
    RegistryData data;
};

struct StoreKey
{
    QString path;
    std::vector<StoreValue> values;
};

using Store = std::vector<StoreKey>;

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray quoteName(const QString &name)
{
    QByteArray out = "\"";
    for (const char c : toAnsi(name)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// Parses `"name"=hex(type):bytes`; nullopt for any other line.
std::optional<StoreValue> parseValueLine(const QByteArray &line)
{
    if (!line.startsWith('"'))
        return std::nullopt;
    QByteArray name;
    qsizetype i = 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            c = line[++i];
            c = c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        }
        name += c;
    }
    const QByteArray rest = line.mid(i + 1);
    if (i >= line.size() || !rest.startsWith("=hex("))
        return std::nullopt;
    const qsizetype close = rest.indexOf("):");
    if (close < 0)
        return std::nullopt;
    bool ok = false;
    const quint32 type = rest.mid(5, close - 5).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    const QByteArray hex = rest.mid(close + 2).replace(',', "");
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (bytes.size() * 2 != hex.size())
        return std::nullopt;
    return StoreValue{fromAnsi(name), {type, bytes}};
}

StoreKey *findKey(Store &store, const QString &path)
{
    for (StoreKey &k : store) {
        if (sameName(k.path, path))
            return &k;
    }
    return nullptr;
}

// Reads the store; a missing file (or folder) is an empty store, an unreadable one nullopt.
// Lines that are not understood are skipped (and not written back).
std::optional<Store> loadStore()
{
    QByteArray content;
    if (VbError e = readFileBytes(registryStorePath(), content);
        e.isError() && e.number != 53 && e.number != 76)
        return std::nullopt;
    Store store;
    StoreKey *current = nullptr;
    for (const TextLine &span : splitTextLines(content)) {
        const QByteArray line = span.in(content).toByteArray();
        if (line.startsWith('[') && line.lastIndexOf(']') > 0) {
            const QString path = fromAnsi(line.mid(1, line.lastIndexOf(']') - 1));
            current = findKey(store, path);
            if (!current)
                current = &store.emplace_back(StoreKey{path, {}});
        } else if (current) {
            std::optional<StoreValue> v = parseValueLine(line);
            const bool known =
                v && std::any_of(current->values.begin(), current->values.end(),
                                 [&](const StoreValue &s) { return sameName(s.name, v->name); });
            if (v && !known)
                current->values.push_back(std::move(*v));
        }
    }
    return store;
}

long saveStore(const Store &store)
{
    QByteArray out;
    for (const StoreKey &k : store) {
        if (!out.isEmpty())
            out += "\r\n";
        out += '[' + toAnsi(k.path) + "]\r\n";
        for (const StoreValue &v : k.values)
            out += quoteName(v.name) + "=hex(" + QByteArray::number(v.data.type) +
                   "):" + v.data.bytes.toHex(',') + "\r\n";
    }
    const QString path = registryStorePath();
    if (!makeFolderTree(QFileInfo(path).absolutePath()) || writeFileAtomic(path, out).isError())
        return RegAccessDenied;
    return RegSuccess;
}

bool keyExists(const Store &store, const QString &path)
{
    if (path.isEmpty())
        return true;
    const QString below = path + u'\\';
    for (const StoreKey &k : store) {
        if (sameName(k.path, path) || k.path.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString registryStorePath()
{
    return configFolder() + QStringLiteral("/Orv Studios/Keyfold 2008/registry.ini");
}

long regOpenKey(RegistryRoot, const QString &path, RegistryKey &key)
{
    key = {};
    const std::optional<Store> store = loadStore();
    if (!store)
        return RegAccessDenied;
    const QString stored = ansiRoundTrip(path);
    if (!keyExists(*store, stored))
        return RegFileNotFound;
    key = {stored, true};
    return RegSuccess;
}

long regCreateKey(RegistryRoot, const QString &path, RegistryKey &key)
{
    key = {};
    if (path.contains(u'\r') || path.contains(u'\n'))
        return RegInvalidParameter;
    std::optional<Store> store = loadStore();
    if (!store)
        return RegAccessDenied;
    const QString stored = ansiRoundTrip(path);
    if (!keyExists(*store, stored)) {
        store->push_back({stored, {}});
        if (const long status = saveStore(*store); status != RegSuccess)
            return status;
    }
    key = {stored, true};
    return RegSuccess;
}

void regCloseKey(RegistryKey &key)
{
    key = {};
}

long regQueryValue(const RegistryKey &key, const QString &name, RegistryData &data)
{
    data = {};
    if (!key.open)
        return RegInvalidHandle;
    std::optional<Store> store = loadStore();
    if (!store)
        return RegAccessDenied;
    const StoreKey *k = findKey(*store, key.path);
    if (!k)
        return RegFileNotFound;
    const QString wanted = ansiRoundTrip(name);
    for (const StoreValue &v : k->values) {
        if (sameName(v.name, wanted)) {
            data = v.data;
            return RegSuccess;
        }
    }
    return RegFileNotFound;
}

long regSetValue(const RegistryKey &key, const QString &name, quint32 type, const QByteArray &bytes)
{
    if (!key.open)
        return RegInvalidHandle;
    std::optional<Store> store = loadStore();
    if (!store)
        return RegAccessDenied;
    StoreKey *k = findKey(*store, key.path);
    if (!k)
        k = &store->emplace_back(StoreKey{key.path, {}});
    const QString stored = ansiRoundTrip(name);
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const StoreValue &v) { return sameName(v.name, stored); });
    if (it != k->values.end())
        it->data = {type, bytes};
    else
        k->values.push_back({stored, {type, bytes}});
    return saveStore(*store);
}

} // namespace kf::platform
