// Password entries in memory: the global entry array and its operations
#include "storage/EntryArray.h"

namespace kf {

EntryArray Entries;
PasswordEntry CurrentEntry;

void EntryArray::clear()
{
    std::vector<PasswordEntry>().swap(m_items); // gives the memory back
    m_lower = 1;
}

void EntryArray::assign(std::vector<PasswordEntry> records)
{
    m_items = std::move(records);
    m_lower = 1;
}

void EntryArray::append(const PasswordEntry &entry)
{
    if (m_items.empty())
        m_lower = 1;
    m_items.push_back(entry);
}

void EntryArray::removeAt(int index)
{
    if (index < 1 || index > upperBound())
        return;
    if (upperBound() == 1) {
        // The last visible entry goes: one empty record at index 0 remains.
        m_items.assign(1, PasswordEntry());
        m_lower = 0;
        return;
    }
    m_items.erase(m_items.begin() + (index - m_lower));
}

int FindEntryByTitle(const QString &title)
{
    // The last match wins, so scan from the top.
    for (int i = Entries.upperBound(); i >= 1; --i) {
        if (Entries[i].EntryTitle == title)
            return i;
    }
    return 0;
}

void RemoveEntry(EntryArray &entries, int index)
{
    entries.removeAt(index);
}

void AddEntry(EntryArray &entries, const PasswordEntry &entry, int /*position*/)
{
    entries.append(entry);
}

int EntryCount(const EntryArray &entries)
{
    return entries.count();
}

} // namespace kf
