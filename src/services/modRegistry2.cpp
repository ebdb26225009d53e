// Registry settings over the per-user registry store
#include "services/modRegistry2.h"

#include "platform/CodePage.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace kf {
namespace {

using namespace platform;

// A DWORD value's text as a whole number: decimal (sign, fraction, exponent; halves round to
// even) or "&H"/"&O" digits up to 32 bits, where values up to 0xFFFF are 16-bit numbers
// ("&HFFFF" is -1). Blanks around it are allowed; anything else is no number.
std::optional<qint32> textToLong(const QString &text)
{
    const QString t = text.trimmed();
    // An "&" alone, or "&H" with no digits, is too short and falls through to the decimal read,
    // which finds no number.
    if (t.startsWith(u'&') && t.size() > 2) {
        const QChar radix = t[1].toUpper();
        if (radix == u'H' || radix == u'O') {
            bool ok = false;
            const qulonglong n = t.mid(2).toULongLong(&ok, radix == u'H' ? 16 : 8);
            if (!ok || n > 0xFFFFFFFFull)
                return std::nullopt;
            // Example: "&HFFFF" is 65535, which is at most 0xFFFF, so it reads as the 16-bit -1.
            // "&H10000" stays 65536, and "&HFFFFFFFF" becomes -1 as 32 bits.
            return n <= 0xFFFF ? qint32(qint16(quint16(n))) : qint32(quint32(n));
        }
    }
    bool ok = false;
    // The C locale always reads "." as the decimal point, whatever the user's locale, so "2.5"
    // means the same on every machine.
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // In the default rounding mode, nearbyint sends halves to even: "2.5" gives 2 and "3.5" gives
    // 4.
    const double r = std::nearbyint(d);
    // A value outside the 32-bit range is no number, so "3000000000" gives nullopt rather than a
    // wrapped value.
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

bool isBlankText(const QString &text)
{
    // An empty text also counts as blank (size 0, no spaces), and GetRegistryValue turns it into
    // its default.
    return text.count(u' ') == text.size();
}

} // namespace

QString RegistryValueText(const RegistryValue &value)
{
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    if (const qint32 *number = std::get_if<qint32>(&value))
        return QString::number(*number);
    return QString();
}

QString JoinRegistryPath(const QString &base, const QString &part1, const QString &part2)
{
    QString path = base;
    for (const QString &part : {part1, part2}) {
        if (part.isEmpty())
            continue;
        if (!path.isEmpty())
            path += u'\\';
        path += part;
    }
    // One pass of replace works on pairs from left to right, so three backslashes only shrink to
    // two. The loop repeats until no pair is left.
    while (path.contains(QStringLiteral("\\\\")))
        path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // Slashes turn into backslashes only now, so "//" stays a doubled backslash.
    path.replace(u'/', u'\\');
    return path;
}

long QueryValue(const RegistryKey &key, const QString &valueName, RegistryValue &value, quint32 &valueType)
{
    // The value is set first, so a failed read and a type outside 1 to 5 both return with the
    // empty text.
    value = QString();
    RegistryData data;
    if (const long status = regQueryValue(key, valueName, data); status != RegSuccess)
        return status;
    valueType = data.type;
    switch (data.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        QByteArray bytes = data.bytes;
        // Only one closing NUL is dropped; any NUL before it stays in the bytes given to fromAnsi.
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        value = fromAnsi(bytes);
        return RegSuccess;
    }
    case REG_BINARY:
        value = QString::fromLatin1(data.bytes.toHex(' ').toUpper());
        return RegSuccess;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        // Four bytes as stored, little-endian for both types (no swap).
        if (data.bytes.size() > 4) {
            value = std::monostate();
            return RegMoreData;
        }
        // Fewer than four bytes are zero-filled at the top: the bytes 01 02 give 0x0201, that is
        // 513.
        quint32 n = 0;
        for (qsizetype i = 0; i < data.bytes.size(); ++i)
            n |= quint32(quint8(data.bytes[i])) << (8 * i);
        // A stored 0xFFFFFFFF reads as -1.
        value = qint32(n);
        return RegSuccess;
    }
    default:
        return -1;
    }
}

long SetTypedValue(const RegistryKey &key, const QString &valueName, quint32 valueType, const QString &value)
{
    switch (valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return regSetValue(key, valueName, valueType, toAnsi(value) + '\0');
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        const std::optional<qint32> n = textToLong(value);
        if (!n)
            return RegTypeMismatch;
        // Example: -1 is written as FF FF FF FF and 258 as 02 01 00 00.
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((quint32(*n) >> (8 * i)) & 0xFF);
        return regSetValue(key, valueName, valueType, bytes);
    }
    default:
        return RegSuccess;
    }
}

RegistryValue GetRegistryValue(const QString &part1, const QString &part2, const QString &valueName,
                               const QString &defaultValue, RegistryRoot root, const QString &base,
                               bool forWrite)
{
    Q_UNUSED(forWrite);
    RegistryKey key;
    regOpenKey(root, JoinRegistryPath(base, part1, part2), key); // a failed open makes the read fail
    RegistryValue value;
    quint32 type = REG_NONE;
    // The status is not looked at. A failed read leaves "" or nothing, and either one gives the
    // default below.
    QueryValue(key, valueName, value, type);
    regCloseKey(key);
    // The default is returned as a text even where a stored value would be an integer. A stored 0
    // reads "0", which is not blank, so it is kept.
    if (std::holds_alternative<std::monostate>(value) || isBlankText(RegistryValueText(value)))
        return defaultValue;
    return value;
}

bool SetRegistryValue(const QString &part1, const QString &part2, const QString &valueName,
                      const QString &value, RegistryRoot root, const QString &base, quint32 valueType)
{
    RegistryKey key;
    regCreateKey(root, JoinRegistryPath(base, part1, part2), key);
    const long status = SetTypedValue(key, valueName, valueType, value);
    regCloseKey(key);
    // The statuses of the create and the write are both dropped, so a store that refuses the write
    // still gives true.
    return status != RegTypeMismatch;
}

} // namespace kf
