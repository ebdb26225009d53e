// Small builders for entry records and a view of the entry array's titles
#pragma once

#include "storage/EntryArray.h"

#include <QStringList>

namespace kf::test {

inline PasswordEntry titledEntry(const QString &title, const QString &password = QString())
{
    PasswordEntry e;
    e.EntryTitle = title;
    e.Password = password;
    return e;
}

// Titles of Entries from index 1 to the upper bound.
inline QStringList entryTitles()
{
    QStringList out;
    for (int i = 1; i <= Entries.upperBound(); ++i)
        out << Entries[i].EntryTitle;
    return out;
}

} // namespace kf::test
