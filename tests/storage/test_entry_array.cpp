// Entry array: shapes (not sized, 1..n, 0..0, 0..n), lookup by title, removal and appends
#include "EntryFixtures.h"
#include "TestEnvironment.h"
#include "storage/EntryArray.h"

#include <gtest/gtest.h>

namespace {

using kf::Entries;
using kf::test::entryTitles;
using kf::test::titledEntry;

class EntryArrayTest : public ::testing::Test
{
protected:
    // Entries is shared, so it is cleared on both sides of each test to keep the tests apart.
    void SetUp() override { Entries.clear(); }
    void TearDown() override { Entries.clear(); }
    kf::test::TestEnvironment env;
};

TEST_F(EntryArrayTest, ShapesThroughAppendsAndRemovals)
{
    EXPECT_EQ(kf::EntryCount(Entries), 0);
    EXPECT_FALSE(Entries.isSized());
    EXPECT_EQ(kf::FindEntryByTitle(QString()), 0);
    EXPECT_TRUE(entryTitles().isEmpty());

    // -1 puts the new entry after the last one; the first append makes the array 1..1.
    kf::AddEntry(Entries, titledEntry("A"), -1);
    EXPECT_EQ(Entries.lowerBound(), 1);
    EXPECT_EQ(Entries.upperBound(), 1);
    EXPECT_EQ(kf::EntryCount(Entries), 1);

    kf::RemoveEntry(Entries, 1); // the only entry: 0..0 with an empty record
    EXPECT_EQ(Entries.lowerBound(), 0);
    EXPECT_EQ(Entries.upperBound(), 0);
    // The count is upper minus lower plus one, so 0..0 counts its empty slot as 1.
    EXPECT_EQ(kf::EntryCount(Entries), 1);
    EXPECT_EQ(Entries[0], kf::PasswordEntry());
    EXPECT_EQ(kf::FindEntryByTitle(QString()), 0);
    EXPECT_EQ(kf::FindEntryByTitle("A"), 0);
    // Removing from 0..0 leaves 0..0 whatever the index.
    for (int index : {-1, 0, 1, 2}) {
        kf::RemoveEntry(Entries, index);
        EXPECT_EQ(Entries.lowerBound(), 0);
        EXPECT_EQ(kf::EntryCount(Entries), 1);
    }

    // Appending to 0..0 fills from index 1 and keeps slot 0, so two appends give a count of 3.
    kf::AddEntry(Entries, titledEntry("B"), -1);
    kf::AddEntry(Entries, titledEntry("C"), -1);
    EXPECT_EQ(Entries.lowerBound(), 0);
    EXPECT_EQ(Entries.upperBound(), 2);
    EXPECT_EQ(kf::EntryCount(Entries), 3);
    EXPECT_EQ(entryTitles(), QStringList({"B", "C"}));
    EXPECT_EQ(kf::FindEntryByTitle("C"), 2);
    EXPECT_EQ(kf::FindEntryByTitle(QString()), 0); // index 0 is never looked at

    kf::RemoveEntry(Entries, 1);
    kf::RemoveEntry(Entries, 1); // 0..1 loses its last visible entry: 0..0 again
    EXPECT_EQ(Entries.lowerBound(), 0);
    EXPECT_EQ(Entries.upperBound(), 0);
}

TEST_F(EntryArrayTest, FindReturnsTheLastExactMatch)
{
    for (const char *t : {"Bank", "Mail", "Web", "Shop", "Mail", "Other"})
        kf::AddEntry(Entries, titledEntry(t), -1);
    // The later "Mail" at index 5 wins; the match is exact in case and spaces, and no match gives
    // 0.
    EXPECT_EQ(kf::FindEntryByTitle("Mail"), 5);
    EXPECT_EQ(kf::FindEntryByTitle("mail"), 0);
    EXPECT_EQ(kf::FindEntryByTitle("Mail "), 0);
    EXPECT_EQ(kf::FindEntryByTitle("Bank"), 1);
}

TEST_F(EntryArrayTest, RemoveShiftsLaterEntriesDownAndIgnoresBadIndexes)
{
    for (const char *t : {"1", "2", "3", "4"})
        kf::AddEntry(Entries, titledEntry(t, QString("pw") + t), -1);
    // Indexes outside 1..4 leave the array unchanged.
    for (int index : {-3, 0, 5})
        kf::RemoveEntry(Entries, index);
    EXPECT_EQ(entryTitles(), QStringList({"1", "2", "3", "4"}));

    kf::RemoveEntry(Entries, 2);
    EXPECT_EQ(Entries.lowerBound(), 1);
    EXPECT_EQ(Entries.upperBound(), 3);
    EXPECT_EQ(entryTitles(), QStringList({"1", "3", "4"}));
    // The former index 3 has moved down to 2.
    EXPECT_EQ(Entries[2].Password, "pw3");
}

TEST_F(EntryArrayTest, CopiesAreIndependentOfTheArray)
{
    kf::AddEntry(Entries, titledEntry("A", "secret"), -1);
    // Assigning makes a copy, so a change to CurrentEntry does not reach the array.
    kf::CurrentEntry = Entries[1];
    kf::CurrentEntry.Password = "changed";
    EXPECT_EQ(Entries[1].Password, "secret");
}

TEST_F(EntryArrayTest, HoldsMoreThan32767Entries)
{
    // 40000 is above the 16-bit signed limit; titles equal their indexes, so "39999" is found at
    // 39999.
    const int n = 40000;
    for (int i = 1; i <= n; ++i)
        kf::AddEntry(Entries, titledEntry(QString::number(i)), -1);
    EXPECT_EQ(kf::EntryCount(Entries), n);
    EXPECT_EQ(kf::FindEntryByTitle("39999"), 39999);
    kf::RemoveEntry(Entries, 35000);
    // After the removal, title "35001" has moved down into slot 35000.
    EXPECT_EQ(Entries[35000].EntryTitle, "35001");
    EXPECT_EQ(kf::EntryCount(Entries), n - 1);
}

} // namespace
