// Password entries in memory: the entry record, the global entry array and its operations
#pragma once

#include <QString>

#include <vector>

namespace kf {

// One stored password: eight texts. Copies never share text with the original.
struct PasswordEntry
{
    QString EntryTitle; // the lookup key, compared exactly
    QString Password;
    QString Document;
    QString AccountName;
    QString Url;
    QString Passphrase;
    QString Note;
    QString PictureData; // carried along, never shown

    bool operator==(const PasswordEntry &) const = default;
};

// A dynamically sized array with the shapes the program relies on:
//   not sized  (before the first load)          count 0
//   1..n       (a load of n entries, appends)   count n
//   0..0       (the only entry removed)         count 1, index 0 an empty record
//   0..n       (appends after that)             count n + 1
// Readers look at indexes 1..upperBound() only; that loop is empty when the array is not sized.
class EntryArray
{
public:
    bool isSized() const { return !m_items.empty(); }
    int lowerBound() const { return m_lower; }
    // lowerBound() - 1 when not sized, so that 1..upperBound() is empty.
    int upperBound() const { return m_lower + int(m_items.size()) - 1; }
    int count() const { return int(m_items.size()); }

    // Index from lowerBound() to upperBound().
    PasswordEntry &operator[](int index) { return m_items[std::size_t(index - m_lower)]; }
    const PasswordEntry &operator[](int index) const { return m_items[std::size_t(index - m_lower)]; }

    // Not sized again.
    void clear();
    // 1..n holding the records; not sized for none.
    void assign(std::vector<PasswordEntry> records);
    // Grows by one at the top, keeping the lower bound; not sized becomes 1..1.
    void append(const PasswordEntry &entry);
    // Drops the record at an index in 1..upperBound() (others change nothing); when the last
    // visible entry goes, the array becomes 0..0.
    void removeAt(int index);

private:
    std::vector<PasswordEntry> m_items;
    int m_lower = 1;
};

// The logged-in profile's entries and the entry shown or being built by the windows.
extern EntryArray Entries;
extern PasswordEntry CurrentEntry;

// Index of the last entry in 1..upper bound of Entries whose title equals `title` exactly; 0 when
// there is none. Index 0 is never looked at.
int FindEntryByTitle(const QString &title);

// Removes the entry at an index in 1..upper bound; any other index changes nothing. Removing the
// last remaining entry leaves the 0..0 shape.
void RemoveEntry(EntryArray &entries, int index);

// Appends the entry. The program only passes -1 ("after the last"); every position appends.
void AddEntry(EntryArray &entries, const PasswordEntry &entry, int position = -1);

// Upper bound - lower bound + 1; 0 when not sized.
int EntryCount(const EntryArray &entries);

} // namespace kf
