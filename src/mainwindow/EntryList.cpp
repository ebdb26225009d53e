// Entry list of the main window: the items of the full list and of a search, and an item's title
#include "mainwindow/EntryList.h"

#include <algorithm>
#include <array>

namespace kf {

std::vector<ListItem> EntryTitleItems(const EntryArray &entries)
{
    std::vector<ListItem> items;
    if (entries.upperBound() < 1)
        return items;
    items.reserve(std::size_t(entries.upperBound()));
    for (int i = 1; i <= entries.upperBound(); ++i)
        items.push_back({entries[i].EntryTitle, i});
    return items;
}

int PasswordEntryCount(const EntryArray &entries)
{
    return std::max(entries.upperBound(), 0);
}

namespace {

// How a hit in one field is shown: the text between the title's " (" and the closing ")", or
// none (the title alone).
struct SearchedField
{
    QString PasswordEntry::*field;
    QLatin1StringView prefix;
    bool showsValue;
    bool isPassword = false;
};

constexpr QLatin1StringView noPrefix;

const SearchedField searchedFields[] = {
    {&PasswordEntry::EntryTitle, noPrefix, false},
    {&PasswordEntry::AccountName, noPrefix, true},
    {&PasswordEntry::Password, QLatin1StringView("Password: "), true, true},
    {&PasswordEntry::Document, noPrefix, false},
    {&PasswordEntry::Url, QLatin1StringView("URL: "), true},
    {&PasswordEntry::Passphrase, QLatin1StringView("Passphrase: "), true},
    {&PasswordEntry::Note, noPrefix, false},
};

// QString::toLower() of every UTF-16 unit, taken from toLower() itself once, a block of units at a
// time: a block whose lower case has as many units as the block maps unit to unit; the units of
// any other block are lowered one by one. A unit whose lower case is not one unit (U+0130 gives
// two) and the surrogates are marked with 0xD800: texts that hold them are lowered by toLower()
// itself.
class LowerCaseTable
{
public:
    static constexpr char16_t notSimple = 0xD800;

    LowerCaseTable()
    {
        constexpr char32_t blockSize = 0x100;
        for (char32_t first = 0; first < 0x10000; first += blockSize) {
            if (QChar::isSurrogate(first)) {
                std::fill_n(m_lower.begin() + first, blockSize, notSimple);
                continue;
            }
            QString block(blockSize, Qt::Uninitialized);
            for (char32_t unit = first; unit < first + blockSize; ++unit)
                block[unit - first] = QChar(char16_t(unit));
            const QString lowered = block.toLower();
            for (char32_t unit = first; unit < first + blockSize; ++unit) {
                if (lowered.size() == block.size()) {
                    m_lower[unit] = lowered[unit - first].unicode();
                } else {
                    const QString one = QString(QChar(char16_t(unit))).toLower();
                    m_lower[unit] = one.size() == 1 ? one[0].unicode() : notSimple;
                }
            }
        }
    }

    char16_t operator[](char16_t unit) const { return m_lower[unit]; }

private:
    std::array<char16_t, 0x10000> m_lower;
};

// Lower-cases one field after another into the same buffer, giving what QString::toLower() gives
// without its cost per character and without an allocation per field.
class LowerCaseBuffer
{
public:
    const QString &lower(const QString &text)
    {
        static const LowerCaseTable table;
        m_text.resize(text.size());
        QChar *out = m_text.data();
        for (const QChar c : text) {
            const char16_t lowered = table[c.unicode()];
            if (lowered == LowerCaseTable::notSimple) {
                m_text = text.toLower();
                return m_text;
            }
            *out++ = QChar(lowered);
        }
        return m_text;
    }

private:
    QString m_text;
};

} // namespace

std::vector<ListItem> SearchEntries(const EntryArray &entries, const QString &searchText,
                                    PasswordHits passwords)
{
    std::vector<ListItem> items;
    if (searchText.isEmpty())
        return items;
    const QString needle = searchText.toLower();
    LowerCaseBuffer buffer;
    items.reserve(std::size_t(std::max(entries.upperBound(), 0))); // at most one item per entry
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &entry = entries[i];
        for (const SearchedField &searched : searchedFields) {
            const QString &value = entry.*searched.field;
            if (!buffer.lower(value).contains(needle))
                continue;
            if (searched.showsValue) {
                QString text;
                text.reserve(entry.EntryTitle.size() + 3 + searched.prefix.size() + value.size());
                text += entry.EntryTitle;
                text += QLatin1StringView(" (");
                text += searched.prefix;
                // The masked box shows one "*" per UTF-16 unit of its text.
                if (searched.isPassword && passwords == PasswordHits::Masked)
                    text.resize(text.size() + value.size(), u'*');
                else
                    text += value;
                text += u')';
                items.push_back({std::move(text), i});
            } else {
                items.push_back({entry.EntryTitle, i});
            }
            break;
        }
    }
    return items;
}

QString ItemTitle(const QString &itemText)
{
    const qsizetype cut = itemText.indexOf(u" (");
    return cut < 0 ? itemText : itemText.left(cut);
}

} // namespace kf
