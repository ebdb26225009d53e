// Entry file list.dat: scrambled on disk, INI-like text with Base64-coded, escaped values inside
#include "storage/EntryFile.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "storage/EntryArray.h"
#include "storage/Module1.h"
#include "storage/modDirectories.h"
#include "storage/modIni.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kf {
namespace {

// Keys in the order a save writes them. All values but the picture are Base64-coded before
// they are escaped.
struct Key
{
    QByteArrayView name;
    QString PasswordEntry::*field;
    bool coded;
};
const Key kKeys[] = {
    {"name", &PasswordEntry::AccountName, true},     {"age", &PasswordEntry::Password, true},
    {"interests", &PasswordEntry::Document, true},   {"address", &PasswordEntry::Url, true},
    {"phone", &PasswordEntry::Passphrase, true},     {"extra", &PasswordEntry::Note, true},
    {"picture", &PasswordEntry::PictureData, false},
};

const QByteArrayView kLineBreak("\r\n");

inline std::uint32_t loadLe32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void storeLe32(unsigned char *p, std::uint32_t w)
{
    p[0] = static_cast<unsigned char>(w);
    p[1] = static_cast<unsigned char>(w >> 8);
    p[2] = static_cast<unsigned char>(w >> 16);
    p[3] = static_cast<unsigned char>(w >> 24);
}

// Adds the addend to the window at positions 0..n-1 of a buffer of n + 3 bytes, from the first
// upward.
void addToWindows(unsigned char *p, qsizetype n)
{
    // w holds the window at position i. Once the addend is in, byte i is final (no later window
    // covers it), so it is written and the next untouched byte moves into the top of w.
    std::uint32_t w = loadLe32(p);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        w += ScrambleAddend;
        p[i] = static_cast<unsigned char>(w);
        w = w >> 8 | std::uint32_t(p[i + 4]) << 24;
    }
    storeLe32(p + n - 1, w + ScrambleAddend);
}

// Calls f(line) for every CR LF separated line of the text, the piece after the last break
// included.
template <typename F> void forEachLine(QByteArrayView text, F &&f)
{
    const char *const p = text.data();
    const qsizetype n = text.size();
    qsizetype from = 0, search = 0;
    for (;;) {
        const void *cr = search < n ? std::memchr(p + search, '\r', std::size_t(n - search)) : nullptr;
        if (!cr) {
            f(text.sliced(from));
            return;
        }
        const qsizetype at = static_cast<const char *>(cr) - p;
        if (at + 1 < n && p[at + 1] == '\n') {
            f(text.sliced(from, at - from));
            from = search = at + 2;
        } else {
            search = at + 1; // a lone CR belongs to the line
        }
    }
}

// Turns stored values back into text. The two buffers are reused from value to value.
class ValueReader
{
public:
    QString read(QByteArrayView value, bool coded)
    {
        if (value.contains('&')) {
            m_unescaped.resize(0);
            UnescapeValueBytes(value, m_unescaped);
            value = m_unescaped;
        }
        if (coded) {
            m_decoded.resize(0);
            Base64DecodeBytes(value, m_decoded);
            value = m_decoded;
        }
        return platform::fromAnsi(value.data(), value.size());
    }

private:
    QByteArray m_unescaped;
    QByteArray m_decoded;
};

qsizetype countSections(QByteArrayView text)
{
    qsizetype count = 0;
    forEachLine(text, [&count](QByteArrayView line) { count += IsSectionHeader(line) ? 1 : 0; });
    return count;
}

// Entry k comes from the k-th header; its key lines run up to the next line that starts with
// "[". Lines before the first header, comments and lines without "=" are skipped. Works on the
// bytes directly, so a large file is read in one pass without a copy as text.
std::vector<PasswordEntry> parseEntries(QByteArrayView text, qsizetype sections)
{
    std::vector<PasswordEntry> records;
    records.reserve(std::size_t(sections));
    ValueReader reader;
    bool inSection = false;
    forEachLine(text, [&](QByteArrayView line) {
        if (IsSectionHeader(line)) {
            records.emplace_back();
            records.back().EntryTitle = platform::fromAnsi(line.data() + 1, line.size() - 2);
            inSection = true;
        } else if (line.startsWith('[')) {
            inSection = false;
        } else if (inSection && IsKeyLine(line)) {
            const qsizetype eq = line.indexOf('=');
            const QByteArrayView key = line.first(eq);
            for (const Key &k : kKeys) {
                if (k.name == key) {
                    records.back().*k.field = reader.read(line.sliced(eq + 1), k.coded);
                    break;
                }
            }
        }
    });
    return records;
}

QByteArray entryFileText(const EntryArray &entries)
{
    qsizetype estimate = 8, largest = 0;
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &e = entries[i];
        estimate += e.EntryTitle.size() + 4;
        for (const Key &k : kKeys) {
            estimate += (e.*k.field).size() * 3 / 2 + 16;
            largest = std::max(largest, (e.*k.field).size());
        }
    }
    QByteArray text;
    text.reserve(estimate + 4 * largest); // the escaping needs room for its worst case
    QByteArray coded;
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &e = entries[i];
        if (e.EntryTitle.isEmpty())
            continue;
        text += '[';
        text += platform::toAnsi(e.EntryTitle);
        text += "]\r\n";
        for (const Key &k : kKeys) {
            const QString &value = e.*k.field;
            if (value.isEmpty())
                continue;
            const QByteArray bytes = platform::toAnsi(value);
            text += k.name;
            text += '=';
            if (k.coded) {
                coded.resize(0);
                Base64EncodeBytes(bytes, coded);
                EscapeValueBytes(coded, text);
            } else {
                EscapeValueBytes(bytes, text);
            }
            text += kLineBreak;
        }
    }
    text += ";-\r\n";
    return text;
}

} // namespace

QString EntryFilePath()
{
    return ProfileFilePath(CurrentProfile(), QStringLiteral("list.dat"));
}

void ScrambleEntryFile(QByteArray &data)
{
    const qsizetype n = data.size();
    if (n == 0)
        return;
    data.append(3, '\0');
    addToWindows(reinterpret_cast<unsigned char *>(data.data()), n);
}

void UnscrambleEntryFile(QByteArray &data)
{
    const qsizetype n = data.size();
    if (n <= 3)
        return;
    auto *p = reinterpret_cast<unsigned char *>(data.data());
    // The exact inverse: the windows are undone from the last position down to the first. After
    // the subtraction at position i, byte i + 3 is final.
    std::uint32_t w = loadLe32(p + n - 4);
    for (qsizetype i = n - 4; i > 0; --i) {
        w -= ScrambleAddend;
        p[i + 3] = static_cast<unsigned char>(w >> 24);
        w = w << 8 | p[i - 1];
    }
    storeLe32(p, w - ScrambleAddend);
}

bool IsEntryFileData(QByteArrayView unscrambled)
{
    qsizetype end = unscrambled.size();
    while (end > 0 && unscrambled[end - 1] == '\0')
        --end;
    // Every list the program writes ends with the ";-" line; a copy cut short has lost it, however
    // well its first lines read.
    QByteArrayView text = unscrambled.first(end);
    if (text.endsWith("\r\n"))
        text.chop(2);
    if (!(text.isEmpty() || text == ";-" || text.endsWith("\r\n;-")))
        return false;
    bool inSection = false, valid = true;
    QByteArray unescaped;
    forEachLine(unscrambled.first(end), [&](QByteArrayView line) {
        if (!valid || line.isEmpty() || line == ";-")
            return;
        if (IsSectionHeader(line)) {
            inSection = true;
            return;
        }
        if (!inSection || line.startsWith('[') || !IsKeyLine(line)) {
            valid = false;
            return;
        }
        const qsizetype eq = line.indexOf('=');
        for (const Key &k : kKeys) {
            if (k.coded && k.name == line.first(eq)) {
                unescaped.resize(0);
                UnescapeValueBytes(line.sliced(eq + 1), unescaped);
                valid = IsBase64Text(unescaped);
                return;
            }
        }
    });
    return valid;
}

bool IsScrambledEntryFileData(QByteArray &scrambled)
{
    UnscrambleEntryFile(scrambled);
    const bool valid = IsEntryFileData(scrambled);
    // The unscramble pass subtracted from the windows at n-4 down to 0; adding back from 0 upward
    // undoes it exactly.
    if (scrambled.size() > 3)
        addToWindows(reinterpret_cast<unsigned char *>(scrambled.data()), scrambled.size() - 3);
    return valid;
}

EntryFileLoad LoadEntryFile(const QString &path)
{
    using Fault = EntryFileLoad::Fault;
    if (path.isEmpty())
        return {Fault::Unreadable, platform::vbErrorFor(76)};
    QByteArray data;
    if (!platform::isFile(path)) {
        // A profile without entries gets an empty list.dat; a missing profile folder gets nothing.
        if (!platform::isFolder(QFileInfo(path).absolutePath()))
            return {Fault::Unreadable, platform::vbErrorFor(76)};
        if (QFileInfo::exists(path))
            return {Fault::Unreadable, platform::vbErrorFor(75)}; // a folder or device in its place
        const platform::VbError created = platform::writeFileAtomic(path, QByteArray());
        return created.isError() ? EntryFileLoad{Fault::Unreadable, created} : EntryFileLoad{};
    }
    // Room for the three bytes the scramble pass adds, so a large file is held once. A file over
    // the limit is not read at all.
    if (const platform::VbError error = platform::readFileBytes(path, data, 3, MaxEntryFileSize);
        error.isError())
        return {error.number == platform::TooLargeError ? Fault::TooLarge : Fault::Unreadable, error};

    UnscrambleEntryFile(data);
    // Damaged or foreign bytes are left as they are on disk: nothing is read, nothing written.
    if (!IsEntryFileData(data))
        return {Fault::NotAnEntryFile, {}};
    // Without any section the entries stay; otherwise the old ones go before the new are built.
    if (const qsizetype sections = countSections(data); sections > 0) {
        Entries.clear();
        Entries.assign(parseEntries(data, sections));
    }

    ScrambleEntryFile(data);
    // A read-only file simply stays as it was; so does a file the three bytes would take past
    // the limit, which the next load would refuse.
    if (!data.isEmpty() && data.size() <= MaxEntryFileSize)
        platform::writeFileAtomic(path, data);
    return {};
}

EntryFileLoad LoadEntryFile()
{
    return LoadEntryFile(EntryFilePath());
}

platform::VbError SaveEntryFile(const QString &path)
{
    if (path.isEmpty())
        return {76, QStringLiteral("Path not found")};
    // The old file stays rather than be replaced by one the load would refuse or read otherwise.
    // A title stands on its header line: one holding CR LF would split it into other lines.
    for (int i = 1; i <= Entries.upperBound(); ++i) {
        if (Entries[i].EntryTitle.contains(QStringLiteral("\r\n")))
            return platform::vbErrorFor(321);
    }
    QByteArray data = entryFileText(Entries);
    if (data.size() + 3 > MaxEntryFileSize)
        return platform::vbErrorFor(platform::TooLargeError);
    if (!IsEntryFileData(data))
        return platform::vbErrorFor(321);
    data.reserve(data.size() + 3);
    ScrambleEntryFile(data);
    return platform::writeFileAtomic(path, data);
}

platform::VbError SaveEntryFile()
{
    return SaveEntryFile(EntryFilePath());
}

QString keyName(const QString &KeyText)
{
    const qsizetype eq = KeyText.indexOf(u'=');
    return eq < 0 ? KeyText : KeyText.left(eq);
}

QString KeyValue(const QString &KeyText)
{
    const qsizetype eq = KeyText.indexOf(u'=');
    return eq < 0 ? QString() : KeyText.mid(eq + 1);
}

} // namespace kf
