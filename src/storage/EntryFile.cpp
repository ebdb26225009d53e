// Entry file list.dat: scrambled on disk, INI-like text with Base64-coded, escaped values inside
#include "storage/EntryFile.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "storage/EntryArray.h"
#include "storage/Module1.h"
#include "storage/modDirectories.h"
#include "storage/modIni.h"

#include <QFileInfo>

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

void storeValue(PasswordEntry &entry, QByteArrayView key, QByteArrayView value)
{
    for (const Key &k : kKeys) {
        if (k.name != key)
            continue;
        const QByteArray plain = UnescapeValueBytes(value);
        entry.*k.field = platform::fromAnsi(k.coded ? Base64DecodeBytes(plain) : plain);
        return;
    }
}

// Entry k comes from the k-th header; its key lines run up to the next line that starts with
// "[". Lines before the first header, comments and lines without "=" are skipped. Works on the
// bytes directly so that a large file is read in one pass without a copy as text.
std::vector<PasswordEntry> parseEntries(QByteArrayView text)
{
    std::vector<PasswordEntry> records;
    bool inSection = false;
    qsizetype from = 0;
    for (;;) {
        qsizetype at = text.indexOf(kLineBreak, from);
        if (at < 0)
            at = text.size();
        const QByteArrayView line = text.sliced(from, at - from);
        if (IsSectionHeader(line)) {
            records.emplace_back();
            records.back().EntryTitle = platform::fromAnsi(line.data() + 1, line.size() - 2);
            inSection = true;
        } else if (line.startsWith('[')) {
            inSection = false;
        } else if (inSection && IsKeyLine(line)) {
            const qsizetype eq = line.indexOf('=');
            storeValue(records.back(), line.first(eq), line.sliced(eq + 1));
        }
        if (at == text.size())
            return records;
        from = at + 2;
    }
}

QByteArray entryFileText(const EntryArray &entries)
{
    qsizetype estimate = 8;
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &e = entries[i];
        estimate += e.EntryTitle.size() + 4;
        for (const Key &k : kKeys)
            estimate += (e.*k.field).size() * 3 / 2 + 16;
    }
    QByteArray text;
    text.reserve(estimate);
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
            text += EscapeValueBytes(k.coded ? Base64EncodeBytes(bytes) : bytes);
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
    auto *p = reinterpret_cast<unsigned char *>(data.data());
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

bool LoadEntryFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QByteArray data;
    if (!platform::isFile(path)) {
        // A profile without entries gets an empty list.dat; a missing profile folder gets nothing.
        if (!platform::isFolder(QFileInfo(path).absolutePath()) || QFileInfo::exists(path))
            return false;
        return !platform::writeFileAtomic(path, QByteArray()).isError();
    }
    if (platform::readFileBytes(path, data).isError())
        return false;
    data.reserve(data.size() + 3); // room for the scramble pass, so it does not copy the file

    UnscrambleEntryFile(data);
    std::vector<PasswordEntry> records = parseEntries(data);
    if (!records.empty())
        Entries.assign(std::move(records));

    ScrambleEntryFile(data);
    if (!data.isEmpty())
        platform::writeFileAtomic(path, data); // a read-only file simply stays as it was
    return true;
}

bool LoadEntryFile()
{
    return LoadEntryFile(EntryFilePath());
}

platform::VbError SaveEntryFile(const QString &path)
{
    if (path.isEmpty())
        return {76, QStringLiteral("Path not found")};
    QByteArray data = entryFileText(Entries);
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
