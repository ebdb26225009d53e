// MD5 text, computed in-process
#include "storage/modMD5.h"

#include "platform/CodePage.h"

#include <QCryptographicHash>

namespace kf {

QByteArray TextToAnsiBytes(const QString &text)
{
    QByteArray bytes = platform::toAnsi(text);
    // The trailing zero is part of the returned array, but MD5Hex hashes only size() - 1 bytes, so
    // it never changes the digest.
    bytes.append('\0');
    return bytes;
}

QString DigestToHex(const QByteArray &digest)
{
    static const char lower[] = "0123456789abcdef";
    static const char upper[] = "0123456789ABCDEF";
    QString out;
    // An empty digest gives an empty text; 16 bytes give 32 characters.
    out.reserve(digest.size() * 2);
    for (const char c : digest) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x10 give "0" and an upper-case digit, the rest two lower-case digits: 0x0A
        // gives "0A", 0xAB gives "ab".
        if (b < 0x10) {
            out += u'0';
            out += QChar::fromLatin1(upper[b]);
        } else {
            out += QChar::fromLatin1(lower[b >> 4]);
            out += QChar::fromLatin1(lower[b & 0x0F]);
        }
    }
    return out;
}

QString MD5Hex(const QString &text)
{
    const QByteArray bytes = TextToAnsiBytes(text);
    return DigestToHex(QCryptographicHash::hash(QByteArrayView(bytes.constData(), bytes.size() - 1),
                                                QCryptographicHash::Md5));
}

} // namespace kf
