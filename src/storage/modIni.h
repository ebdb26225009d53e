// Entry-file text layer: lines, section headers, key lines, and the escaping of values
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kf {

// Line lists, name lists and key-line lists hold an empty element 0; the items start at 1.
// Lines are separated by CR LF only; a lone CR or LF is an ordinary character.

// Fills `lines` with the whole file (bytes taken in the code page): element 1 is its first line,
// the last element whatever follows the last CR LF. Returns 1, or 0 (list untouched) for an
// empty path, a missing file or a read failure.
int LoadFileLines(QStringList &lines, const QString &path);

// The line list of a text, as LoadFileLines builds it from a file.
QStringList SplitFileLines(QStringView text);

// A header is a line of at least two characters that starts with "[" and ends with "]".
bool IsSectionHeader(QStringView line);
// A key line holds "=" and does not start with ";".
bool IsKeyLine(QStringView line);
// The same tests on a line of code-page bytes.
bool IsSectionHeader(QByteArrayView line);
bool IsKeyLine(QByteArrayView line);

// Names of all headers in line order (duplicates included). Returns 1.
int GetSectionNames(QStringList &names, const QStringList &lines);

// Key lines below the first header "[section]", up to the next line that starts with "[".
// Only element 0 when the header is missing.
void GetSectionLines(QStringList &keyLines, const QString &section, const QStringList &lines);

// Index of the first line at or after `start` that equals `text` exactly; 0 for none. A negative
// start is set to 0.
qsizetype FindLineIndex(const QString &text, const QStringList &lines, qsizetype &start);

// Replaces "&" "=" "[" "]" CR LF by "&0".."&5", then a leading space by "&6" and a leading ";"
// by "&7", so that a value can neither break its line nor read as header, key or comment.
QString EscapeValue(const QString &text);
// Decodes every "&0".."&7"; any other "&" stays. UnescapeValue(EscapeValue(t)) == t.
QString UnescapeValue(const QString &text);

// The same on code-page bytes (the escaped characters are all ASCII, so the result is the same);
// the forms with `out` append to it.
QByteArray EscapeValueBytes(QByteArrayView bytes);
QByteArray UnescapeValueBytes(QByteArrayView bytes);
void EscapeValueBytes(QByteArrayView bytes, QByteArray &out);
void UnescapeValueBytes(QByteArrayView bytes, QByteArray &out);

} // namespace kf
