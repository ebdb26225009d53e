// Entry list of the main window: the items of the full list and of a search, and an item's title
#pragma once

#include "storage/EntryArray.h"

#include <QString>

#include <vector>

namespace kf {

// What one list row shows and which entry of Entries it stands for.
struct ListItem
{
    QString text;
    int entryIndex = 0;
};

// The full list: the title of every entry from 1 to the upper bound, in index order, empty titles
// included. An array that is not sized gives no items.
std::vector<ListItem> EntryTitleItems(const EntryArray &entries);
// The number of password entries, index 1 to the upper bound (index 0 never holds one); the full
// list has as many items, a search as many or fewer.
int PasswordEntryCount(const EntryArray &entries);

// How a hit in the password shows it: as it is, or as the masked password box shows it, one "*"
// per character.
enum class PasswordHits { Plain, Masked };

// The search hits: at most one item per entry, in index order. The fields are tested in the order
// title, user name, password, document, web address, pass phrase, note; a field matches when its
// lower-case form contains the lower-case search text (not trimmed). The first matching field
// decides the item's text: the title alone, or the title followed by " (" and the user name,
// "Password: " and the password, "URL: " and the web address or "Passphrase: " and the pass phrase,
// and ")". An empty search text gives no items. `passwords` changes only what a password hit
// shows, never what matches.
std::vector<ListItem> SearchEntries(const EntryArray &entries, const QString &searchText,
                                    PasswordHits passwords = PasswordHits::Plain);

// The title part of an item's text: the text up to the first " (", or the whole text.
QString ItemTitle(const QString &itemText);

} // namespace kf
