// Entries for the benchmarks: a typical list of any size, the same at every run
#pragma once

#include "storage/EntryArray.h"

#include <QRandomGenerator>
#include <QString>
#include <iterator>
#include <vector>

namespace kf::bench {

inline QString randomText(QRandomGenerator &rng, int minLength, int maxLength)
{
    static const char16_t chars[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_@ąęśżłÄÖÜäöüß";
    const int length = minLength + rng.bounded(maxLength - minLength + 1);
    QString s(length, Qt::Uninitialized);
    for (QChar &c : s)
        c = QChar(chars[rng.bounded(int(std::size(chars)) - 1)]);
    return s;
}

// A title of a few words, user name and password, mostly a web address, sometimes a pass phrase,
// a document path or a note of a few lines: about 200 bytes per entry on disk. Titles are unique.
inline std::vector<PasswordEntry> benchRecords(int count)
{
    static const char *const words[] = {"Bank",  "Mail",   "Shop",  "Forum", "Work",   "Home",
                                        "Cloud", "Router", "Wi-Fi", "Game",  "Server", "Insurance"};
    QRandomGenerator rng(42);
    std::vector<PasswordEntry> records;
    records.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PasswordEntry e;
        e.EntryTitle = QString::fromLatin1(words[rng.bounded(int(std::size(words)))]) + u' ' +
                       randomText(rng, 3, 16) + QString::number(i);
        e.AccountName = randomText(rng, 6, 20);
        e.Password = randomText(rng, 10, 20);
        if (rng.bounded(10) < 8)
            e.Url = QStringLiteral("https://") + randomText(rng, 8, 24) + QStringLiteral(".example.com/");
        if (rng.bounded(10) < 2)
            e.Passphrase = randomText(rng, 20, 40);
        if (rng.bounded(10) < 1)
            e.Document =
                QStringLiteral("/home/user/Documents/") + randomText(rng, 5, 20) + QStringLiteral(".pdf");
        if (rng.bounded(10) < 4)
            e.Note = randomText(rng, 10, 60) + QStringLiteral("\r\n") + randomText(rng, 10, 60);
        records.push_back(e);
    }
    return records;
}

} // namespace kf::bench
