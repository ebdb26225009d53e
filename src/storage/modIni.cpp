// Entry-file text layer: lines, section headers, key lines, and the escaping of values
#include "storage/modIni.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"

namespace kf {
namespace {

// Raw character access for both string kinds, so that one routine serves text and bytes.
inline char16_t *chars(QString &s)
{
    // The cast lets the template write char16_t units straight into the QString's storage; the
    // caller must size the string first, as both routines do with resize before taking the
    // pointer.
    return reinterpret_cast<char16_t *>(s.data());
}
inline char *chars(QByteArray &s)
{
    return s.data();
}

// The character an escape digit stands for, or 0 for a character that is no escape digit.
inline char escapedChar(char32_t digit)
{
    // Indexed by the digit minus '0': "&0" decodes to "&", "&4" to CR and "&7" to ";", the inverse
    // of the cases in escape.
    static constexpr char kDecoded[] = {'&', '=', '[', ']', '\r', '\n', ' ', ';'};
    return digit >= '0' && digit <= '7' ? kDecoded[digit - '0'] : 0;
}

// Both routines append to `out`.
template <typename Str, typename Ch> void escape(const Ch *p, qsizetype n, Str &out)
{
    // Sizes for the worst case of two units per input character, writes through a raw pointer,
    // then shrinks to what was written; starting at `start` keeps whatever `out` already held.
    const qsizetype start = out.size();
    out.resize(start + 2 * n);
    auto *const base = chars(out);
    auto *dst = base + start;
    auto put = [&dst](char a, char b) {
        *dst++ = a;
        *dst++ = b;
    };
    for (qsizetype i = 0; i < n; ++i) {
        switch (p[i]) {
        case '&':
            put('&', '0');
            break;
        case '=':
            put('&', '1');
            break;
        case '[':
            put('&', '2');
            break;
        case ']':
            put('&', '3');
            break;
        case '\r':
            put('&', '4');
            break;
        case '\n':
            put('&', '5');
            break;
        case ' ':
            // Tested against the value's own index, so "  x" becomes "&6 x": only a first space is
            // escaped, and "a b" stays as it is.
            if (i == 0)
                put('&', '6');
            else
                *dst++ = p[i];
            break;
        case ';':
            if (i == 0)
                put('&', '7');
            else
                *dst++ = p[i];
            break;
        default:
            *dst++ = p[i];
        }
    }
    out.resize(dst - base);
}

template <typename Str, typename Ch> void unescape(const Ch *p, qsizetype n, Str &out)
{
    const qsizetype start = out.size();
    // Decoding never makes the text longer, so n units are enough; "&4" shrinks to one CR, while
    // "&9" stays two characters.
    out.resize(start + n);
    auto *const base = chars(out);
    auto *dst = base + start;
    for (qsizetype i = 0; i < n; ++i) {
        // A decoded "&" is written out and never pairs with what follows it.
        if (p[i] == '&' && i + 1 < n) {
            // Skipping the digit with ++i means "&00" decodes to "&0", not "&", and "&&0" decodes
            // to "&&".
            if (const char c = escapedChar(p[i + 1])) {
                *dst++ = c;
                ++i;
                continue;
            }
        }
        *dst++ = p[i];
    }
    out.resize(dst - base);
}

} // namespace

QStringList SplitFileLines(QStringView text)
{
    QStringList lines;
    // Element 0 is the empty placeholder, so an empty text gives {"", ""} and "a\r\nb" gives {"",
    // "a", "b"}; a text ending in CR LF gets a last empty element.
    lines.append(QString());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(u"\r\n", from);
        if (at < 0) {
            lines.append(text.mid(from).toString());
            return lines;
        }
        lines.append(text.mid(from, at - from).toString());
        from = at + 2;
    }
}

int LoadFileLines(QStringList &lines, const QString &path)
{
    // Both failures return before `lines` is assigned, so the caller's list keeps its old content;
    // a folder at the path counts as missing.
    if (path.isEmpty() || !platform::isFile(path))
        return 0;
    QByteArray bytes;
    if (platform::readFileBytes(path, bytes).isError())
        return 0;
    lines = SplitFileLines(platform::fromAnsi(bytes));
    return 1;
}

bool IsSectionHeader(QStringView line)
{
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

bool IsKeyLine(QStringView line)
{
    return line.contains(u'=') && !line.startsWith(u';');
}

bool IsSectionHeader(QByteArrayView line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsKeyLine(QByteArrayView line)
{
    return line.contains('=') && !line.startsWith(';');
}

int GetSectionNames(QStringList &names, const QStringList &lines)
{
    names = QStringList{QString()};
    // Starting at 1 skips the placeholder; mid(1, size - 2) turns "[user]" into "user" and "[]"
    // into "".
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i]))
            names.append(lines[i].mid(1, lines[i].size() - 2));
    }
    return 1;
}

void GetSectionLines(QStringList &keyLines, const QString &section, const QStringList &lines)
{
    qsizetype start = 0;
    // The sought text "[name]" is never empty, so it cannot match the empty element 0, which
    // leaves 0 free to mean not found.
    const qsizetype header = FindLineIndex(u'[' + section + u']', lines, start);
    keyLines = QStringList{QString()};
    if (header == 0)
        return;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        // Any line that starts with "[" ends the section, even one such as "[x" that
        // IsSectionHeader would refuse.
        if (lines[i].startsWith(u'['))
            return;
        if (IsKeyLine(lines[i]))
            keyLines.append(lines[i]);
    }
}

qsizetype FindLineIndex(const QString &text, const QStringList &lines, qsizetype &start)
{
    // Only the clamp is written back through the reference; the search does not move `start` to
    // the match.
    if (start < 0)
        start = 0;
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (lines[i] == text)
            return i;
    }
    return 0;
}

QString EscapeValue(const QString &text)
{
    QString out;
    // utf16() yields the string's UTF-16 units, which the template reads as char16_t and compares
    // with the ASCII literals in its cases.
    escape(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), out);
    return out;
}

QString UnescapeValue(const QString &text)
{
    QString out;
    unescape(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), out);
    return out;
}

void EscapeValueBytes(QByteArrayView bytes, QByteArray &out)
{
    escape(bytes.data(), bytes.size(), out);
}

void UnescapeValueBytes(QByteArrayView bytes, QByteArray &out)
{
    unescape(bytes.data(), bytes.size(), out);
}

QByteArray EscapeValueBytes(QByteArrayView bytes)
{
    QByteArray out;
    EscapeValueBytes(bytes, out);
    return out;
}

QByteArray UnescapeValueBytes(QByteArrayView bytes)
{
    QByteArray out;
    UnescapeValueBytes(bytes, out);
    return out;
}

} // namespace kf
