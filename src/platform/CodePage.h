// Text <-> bytes in the program's single-byte ANSI code page (Windows-1250, or Windows-1252)
#pragma once

#include <QByteArray>
#include <QString>

namespace kf::platform {

// The code page every file text, MD5 input and Base64 byte goes through. Windows-1250 holds
// the English, Polish and German letters; KEYFOLD_CODEPAGE=1252 selects Windows-1252.
int activeCodePage();

// One byte per character; a character the code page cannot hold becomes "?".
QByteArray toAnsi(const QString &text);
QString fromAnsi(const char *bytes, qsizetype size);
inline QString fromAnsi(const QByteArray &bytes)
{
    return fromAnsi(bytes.constData(), bytes.size());
}

// Position of the first character the code page cannot hold, or -1 when every one fits. A
// character outside the basic plane is found at its first half.
qsizetype firstUnmappable(const QString &text);

// The text as it comes back after a trip through the code page (unmappable characters -> "?").
QString ansiRoundTrip(const QString &text);

// Test hook: switch the code page for the rest of the process (1250 or 1252).
void setCodePageForTests(int codePage);

} // namespace kf::platform
