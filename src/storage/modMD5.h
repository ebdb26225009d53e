// MD5 text of master passwords and reminder answers
#pragma once

#include <QByteArray>
#include <QString>

namespace kf {

// The 32-character MD5 text of the text's code-page bytes: bytes 0x10-0xFF as two lower-case
// hex digits, bytes 0x00-0x0F as "0" and one upper-case digit (stored settings depend on it).
QString MD5Hex(const QString &text);

// One byte per character in the code page, plus a trailing 0 byte that is never hashed.
QByteArray TextToAnsiBytes(const QString &text);

// The 16 digest bytes in the mixed-case hex form above.
QString DigestToHex(const QByteArray &digest);

} // namespace kf
