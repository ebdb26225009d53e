// Our own private-profile reader and writer over whole-file reads and atomic rewrites
#include "platform/PrivateProfile.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/TextLines.h"

#include <vector>

namespace kf::platform {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString dropEnclosingQuotes(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

struct ParsedLine
{
    enum Kind { Skip, Section, Key } kind = Skip;
    QString name; // section or key name
    QString value;
};

ParsedLine parseLine(const QByteArray &bytes, const TextLine &line)
{
    const QString text = trimBlanks(fromAnsi(bytes.constData() + line.begin, line.end - line.begin));
    if (text.isEmpty() || text.front() == u';')
        return {};
    if (text.front() == u'[') {
        const qsizetype close = text.lastIndexOf(u']');
        if (close > 0)
            return {ParsedLine::Section, trimBlanks(text.mid(1, close - 1)), QString()};
    }
    // A line without "=" is a key with an empty value.
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return {ParsedLine::Key, text, QString()};
    return {ParsedLine::Key, trimBlanks(text.left(eq)), dropEnclosingQuotes(trimBlanks(text.mid(eq + 1)))};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Where the section and the key stand in the content. Indexes into `lines`, -1 when missing.
struct Location
{
    std::vector<TextLine> lines;
    int section = -1;
    int key = -1;
    int lastKeyLine = -1; // last key line of the section (the header when it has none)
};

Location locate(const QByteArray &content, const QString &section, const QString &key)
{
    // Names pass through the code page as the file's text does, so "?" matches what was written.
    const QString wantSection = ansiRoundTrip(section);
    const QString wantKey = ansiRoundTrip(key);
    Location loc;
    loc.lines = splitTextLines(content);
    for (int i = 0; i < int(loc.lines.size()); ++i) {
        const ParsedLine p = parseLine(content, loc.lines[std::size_t(i)]);
        if (p.kind == ParsedLine::Section) {
            if (loc.section >= 0)
                break; // only the first matching section counts
            if (sameName(p.name, wantSection)) {
                loc.section = i;
                loc.lastKeyLine = i;
            }
        } else if (p.kind == ParsedLine::Key && loc.section >= 0) {
            loc.lastKeyLine = i;
            if (loc.key < 0 && sameName(p.name, wantKey))
                loc.key = i;
        }
    }
    return loc;
}

} // namespace

std::optional<QString> profileValue(const QByteArray &content, const QString &section, const QString &key)
{
    const Location loc = locate(content, section, key);
    if (loc.key < 0)
        return std::nullopt;
    return parseLine(content, loc.lines[std::size_t(loc.key)]).value;
}

std::optional<QByteArray> withProfileValue(const QByteArray &content, const QString &section,
                                           const QString &key, const QString &value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return std::nullopt;
    const QByteArray keyLine = toAnsi(key) + '=' + toAnsi(value) + "\r\n";
    const Location loc = locate(content, section, key);
    QByteArray out = content;
    if (loc.key >= 0) {
        const TextLine &line = loc.lines[std::size_t(loc.key)];
        out.replace(line.begin, line.next - line.begin, keyLine);
    } else if (loc.section >= 0) {
        const TextLine &after = loc.lines[std::size_t(loc.lastKeyLine)];
        out.insert(after.next, after.terminated() ? keyLine : "\r\n" + keyLine);
    } else {
        if (!out.isEmpty() && !out.endsWith('\r') && !out.endsWith('\n'))
            out += "\r\n";
        out += '[' + toAnsi(section) + "]\r\n" + keyLine;
    }
    return out;
}

QString readProfileString(const QString &section, const QString &key, const QString &defaultValue,
                          int bufferSize, const QString &file)
{
    QByteArray content;
    readFileBytes(file, content); // an unreadable file reads as an empty one
    const QString value = profileValue(content, section, key).value_or(defaultValue);
    return value.left(qMax(0, bufferSize - 1));
}

bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                        VbError *reason)
{
    return writeProfileStrings(section, {{key, value}}, file, reason);
}

bool writeProfileStrings(const QString &section, const ProfileValues &values, const QString &file,
                         VbError *reason)
{
    const VbError error = [&]() -> VbError {
        QByteArray content;
        if (VbError e = readFileBytes(file, content); e.isError()) {
            // Never replace a file that exists but cannot be read. A folder in the file's place
            // reads as missing; it cannot be replaced either.
            if (isFolder(file))
                return vbErrorFor(75);
            if (e.number != 53)
                return e;
        }
        for (const auto &[key, value] : values) {
            std::optional<QByteArray> updated = withProfileValue(content, section, key, value);
            if (!updated)
                return vbErrorFor(5); // a line break cannot stand in a line of the file
            content = std::move(*updated);
        }
        return writeFileAtomic(file, content);
    }();
    if (reason)
        *reason = error;
    return !error.isError();
}

} // namespace kf::platform
