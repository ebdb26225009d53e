// The registry store file: parsing, lookup and whole-file rewrites
#include "platform/RegistryStore.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

#include <QFileInfo>
#include <QHash>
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

// Names and paths are compared without regard to case: the hashes hold their case-folded form.
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

struct StoreKey
{
    QString path;
    std::vector<StoreValue> values; // in file order
    QHash<QString, std::size_t> valueIndex;

    StoreValue *find(const QString &name)
    {
        const auto it = valueIndex.constFind(folded(name));
        return it == valueIndex.cend() ? nullptr : &values[*it];
    }
    // The first value of a name wins; a later one of the same name is dropped.
    void add(StoreValue value)
    {
        if (valueIndex.contains(folded(value.name)))
            return;
        valueIndex.insert(folded(value.name), values.size());
        values.push_back(std::move(value));
    }
};

// The keys in file order, with a hash for the lookups, so that loading is linear.
struct Store
{
    std::vector<StoreKey> keys;
    QHash<QString, std::size_t> keyIndex;

    StoreKey *find(const QString &path)
    {
        const auto it = keyIndex.constFind(folded(path));
        return it == keyIndex.cend() ? nullptr : &keys[*it];
    }
    StoreKey &findOrAdd(const QString &path)
    {
        if (StoreKey *k = find(path))
            return *k;
        keyIndex.insert(folded(path), keys.size());
        return keys.emplace_back(StoreKey{path, {}, {}});
    }
};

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

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The data of a value line: nothing, or bytes of exactly two hex digits each, separated by single
// commas. Anything else (a stray character, one digit, a missing or doubled comma) gives nullopt.
std::optional<QByteArray> parseHexBytes(QByteArrayView text)
{
    QByteArray bytes;
    if (text.isEmpty())
        return bytes;
    if (text.size() % 3 != 2)
        return std::nullopt;
    bytes.reserve((text.size() + 1) / 3);
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0 || (i + 2 < text.size() && text[i + 2] != ','))
            return std::nullopt;
        bytes += char(high * 16 + low);
    }
    return bytes;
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
    std::optional<QByteArray> bytes = parseHexBytes(QByteArrayView(rest).sliced(close + 2));
    if (!bytes)
        return std::nullopt;
    return StoreValue{fromAnsi(name), {type, std::move(*bytes)}};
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
            current = &store.findOrAdd(fromAnsi(line.mid(1, line.lastIndexOf(']') - 1)));
        } else if (current) {
            if (std::optional<StoreValue> v = parseValueLine(line))
                current->add(std::move(*v));
        }
    }
    return store;
}

long saveStore(const Store &store)
{
    QByteArray out;
    for (const StoreKey &k : store.keys) {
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
    for (const StoreKey &k : store.keys) {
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
        store->findOrAdd(stored);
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
    StoreKey *k = store->find(key.path);
    if (!k)
        return RegFileNotFound;
    const StoreValue *v = k->find(ansiRoundTrip(name));
    if (!v)
        return RegFileNotFound;
    data = v->data;
    return RegSuccess;
}

long regSetValue(const RegistryKey &key, const QString &name, quint32 type, const QByteArray &bytes)
{
    if (!key.open)
        return RegInvalidHandle;
    std::optional<Store> store = loadStore();
    if (!store)
        return RegAccessDenied;
    StoreKey &k = store->findOrAdd(key.path);
    const QString stored = ansiRoundTrip(name);
    if (StoreValue *v = k.find(stored))
        v->data = {type, bytes};
    else
        k.add({stored, {type, bytes}});
    return saveStore(*store);
}

} // namespace kf::platform
