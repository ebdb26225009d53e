// Entry list of the main window: the items of the full list and of a search, and an item's title
#include "mainwindow/EntryList.h"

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

namespace {

// How a hit in one field is shown: the text between the title's " (" and the closing ")", or
// none (the title alone).
struct SearchedField
{
    QString PasswordEntry::*field;
    QLatin1StringView prefix;
    bool showsValue;
};

constexpr QLatin1StringView noPrefix;

const SearchedField searchedFields[] = {
    {&PasswordEntry::EntryTitle, noPrefix, false},
    {&PasswordEntry::AccountName, noPrefix, true},
    {&PasswordEntry::Password, QLatin1StringView("Password: "), true},
    {&PasswordEntry::Document, noPrefix, false},
    {&PasswordEntry::Url, QLatin1StringView("URL: "), true},
    {&PasswordEntry::Passphrase, QLatin1StringView("Passphrase: "), true},
    {&PasswordEntry::Note, noPrefix, false},
};

} // namespace

std::vector<ListItem> SearchEntries(const EntryArray &entries, const QString &searchText)
{
    std::vector<ListItem> items;
    if (searchText.isEmpty())
        return items;
    const QString needle = searchText.toLower();
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &entry = entries[i];
        for (const SearchedField &searched : searchedFields) {
            const QString &value = entry.*searched.field;
            if (!value.toLower().contains(needle))
                continue;
            if (searched.showsValue) {
                QString text;
                text.reserve(entry.EntryTitle.size() + 3 + searched.prefix.size() + value.size());
                text += entry.EntryTitle;
                text += QLatin1StringView(" (");
                text += searched.prefix;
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
