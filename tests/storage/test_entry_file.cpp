// Entry file list.dat: scrambled bytes on disk, load and save of Entries, failures
#include "EntryFixtures.h"
#include "TestEnvironment.h"
#include "platform/FileService.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using kf::Entries;
using kf::PasswordEntry;
using kf::test::entryTitles;
using kf::test::titledEntry;

// The scramble pass written the plain way: at every byte position from the first upward, the
// little-endian 32-bit window (zeros past the end, which lengthens the text) plus the addend.
QByteArray referenceScramble(QByteArray b)
{
    // Only the original n positions are visited, so the three zero bytes pulled in by the last
    // window are scrambled but never start a window of their own. A non-empty text therefore grows
    // by exactly three bytes, and an empty one stays empty.
    const qsizetype n = b.size();
    // Windows overlap by three bytes, so a carry written at position p is read again by the window
    // at p+1. For "\xFF\xFF" at p=0, FF FF 00 00 gives 0x0000FFFF+0x2F=0x0001002E, which writes 2E
    // 00 01 00. At p=1 the window 00 01 00 00 gives 0x0100+0x2F, which writes 2F 01 00 00. The
    // result is 2E 2F 01 00 00.
    for (qsizetype p = 0; p < n; ++p) {
        while (b.size() < p + 4)
            b.append('\0');
        quint32 w = 0;
        for (int j = 0; j < 4; ++j)
            w |= quint32(quint8(b[p + j])) << (8 * j);
        // The sum is taken in quint32, so a carry out of the top byte wraps and is lost rather
        // than lengthening the text.
        w += kf::ScrambleAddend;
        for (int j = 0; j < 4; ++j)
            b[p + j] = char(w >> (8 * j));
    }
    return b;
}

// A saved text as it unscrambles: followed by the three zero bytes of the scramble pass.
QByteArray withZeros(const char *text)
{
    // Pairs with plainOnDisk, which leaves the three zero bytes in place after unscrambling.
    return QByteArray(text) + QByteArray(3, '\0');
}

// Each test works on the global Entries array and on list.dat in the "Bob" profile folder of a
// fresh test environment.
class EntryFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries is shared by all tests, so it is emptied before and after each one. Otherwise
        // one test's entries would leak into the next test's save or count.
        Entries.clear();
        // PathFollowsTheCurrentProfile expects EntryFilePath to return this same path once the
        // configured current profile is Bob.
        folder = env.dataFolder() + "Bob/";
        QDir().mkpath(folder);
        path = folder + "list.dat";
    }
    void TearDown() override { Entries.clear(); }

    // Writes a plain text as list.dat, scrambled by the reference pass.
    void writePlain(const QByteArray &plain) const { kf::test::writeAll(path, referenceScramble(plain)); }
    // The result still ends with the three zero bytes of the scramble pass, hence withZeros and
    // chopped(3) at the call sites.
    QByteArray plainOnDisk() const
    {
        QByteArray bytes = kf::test::readAll(path);
        kf::UnscrambleEntryFile(bytes);
        return bytes;
    }

    kf::test::TestEnvironment env;
    // Tests assert that this recording stays empty, meaning no load or save failure showed a
    // message box.
    kf::test::MessageBoxRecorder boxes;
    QString folder;
    QString path;
};

TEST_F(EntryFile, ScramblePassMatchesHandComputedBytes)
{
    static_assert(kf::ScrambleAddend == 0x2F, "the addend is part of the file format");
    // The empty case never enters the scramble loop, so it must stay empty both ways. The others
    // each gain three bytes.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"A", QByteArray("\x70\0\0\0", 4)},
        {"AB", QByteArray("\x70\x71\0\0\0", 5)},
        {"\xFF\xFF", QByteArray("\x2E\x2F\x01\0\0", 5)}, // the carry runs into the next window
    };
    for (const auto &[plain, scrambled] : cases) {
        QByteArray data = plain;
        kf::ScrambleEntryFile(data);
        EXPECT_EQ(data.toHex(), scrambled.toHex());
        kf::UnscrambleEntryFile(data);
        // The three bytes are not taken off by unscrambling; only the empty text comes back
        // unchanged.
        EXPECT_EQ(data, plain.isEmpty() ? plain : plain + QByteArray(3, '\0'));
    }
}

TEST_F(EntryFile, SavedFileMatchesHandComputedText)
{
    PasswordEntry mail = titledEntry("Mail");
    mail.AccountName = "bob";
    mail.Password = "pw=1";
    PasswordEntry bank = titledEntry("Bank");
    bank.Url = "a b";
    kf::AddEntry(Entries, mail, -1);
    kf::AddEntry(Entries, bank, -1);

    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    // Each entry becomes a bracketed title line followed by key lines with unpadded Base64 values.
    // "pw=1" encodes as cHc9MQ== and is written as cHc9MQ. The list ends with ";-".
    const QByteArray plain = "[Mail]\r\nname=Ym9i\r\nage=cHc9MQ\r\n[Bank]\r\naddress=YSBi\r\n;-\r\n";
    // Hex on both sides makes a failing comparison print readable bytes.
    EXPECT_EQ(kf::test::readAll(path).toHex(), referenceScramble(plain).toHex());
}

TEST_F(EntryFile, ScrambleRoundTripsRandomBuffersIncludingCarries)
{
    // A fixed seed keeps the buffers the same on every run.
    QRandomGenerator rng(2008);
    std::vector<QByteArray> buffers;
    // Sizes 1 to 5 straddle the four-byte window, and the large ones cover long chains of carries.
    for (int n : {1, 2, 3, 4, 5, 7, 64, 1000, 40000}) {
        QByteArray random(n, Qt::Uninitialized);
        for (char &c : random)
            c = char(rng.bounded(256));
        buffers.push_back(random);
        buffers.push_back(QByteArray(n, '\xFF')); // every window carries or borrows
        QByteArray mixed = random;
        // Setting every third byte to 0xFE or 0xFF makes carries likely but not certain, mixing
        // both kinds of window.
        for (qsizetype i = 0; i < n; i += 3)
            mixed[i] = char(0xFF - rng.bounded(2));
        buffers.push_back(mixed);
    }
    for (const QByteArray &plain : buffers) {
        QByteArray data = plain;
        kf::ScrambleEntryFile(data);
        // The buffer size is streamed so a failure shows which buffer broke.
        ASSERT_EQ(data, referenceScramble(plain)) << plain.size();
        kf::UnscrambleEntryFile(data);
        ASSERT_EQ(data, plain + QByteArray(3, '\0')) << plain.size();

        // The import's check works in place and gives the bytes back exactly.
        QByteArray file = plain;
        QByteArray unscrambled = plain;
        kf::UnscrambleEntryFile(unscrambled);
        // Here the raw random buffer stands in for a file, so both answers must agree however the
        // bytes look. The following assert checks that the scrambled check restores its input.
        EXPECT_EQ(kf::IsScrambledEntryFileData(file), kf::IsEntryFileData(unscrambled));
        ASSERT_EQ(file, plain) << plain.size();
    }
}

TEST_F(EntryFile, ValuesRoundTripThroughSaveAndLoad)
{
    // The title holds non-ASCII letters and brackets, and the values hold the line breaks, "=",
    // "&", ";" and NUL that the file format itself uses.
    PasswordEntry full = titledEntry(QStringLiteral("Poczta ąę [x]"));
    full.AccountName = "user=name";
    full.Password = " leading blank & [brackets]";
    full.Document = ";leading semicolon";
    full.Url = "http://example.org/?a=1&b=2";
    full.Passphrase = QString(200, u'p') + "\r\nsecond line";
    full.Note = QStringLiteral("line 1\r\nline 2\nlone LF\rlone CR &06 \u0000 NUL");
    full.PictureData = "&06 pic=ture [x]\r\n;";
    PasswordEntry onlyTitle = titledEntry("Only title");
    kf::AddEntry(Entries, full, -1);
    kf::AddEntry(Entries, onlyTitle, -1);

    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    // Clearing first makes the counts and comparisons below depend only on what LoadEntryFile read
    // back.
    Entries.clear();
    ASSERT_TRUE(kf::LoadEntryFile(path));
    // Entries are counted from index 1, so the two saved entries land at indexes 1 and 2.
    ASSERT_EQ(kf::EntryCount(Entries), 2);
    EXPECT_EQ(Entries[1], full);
    EXPECT_EQ(Entries[2], onlyTitle);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EntryFile, SaveDropsEmptyTitlesAndWritesNonEmptyFieldsInKeyOrder)
{
    PasswordEntry full = titledEntry("Full");
    full.PictureData = "P";
    full.Note = "N";
    full.Passphrase = "H";
    full.Url = "U";
    full.Document = "D";
    full.Password = "W";
    full.AccountName = "A";
    PasswordEntry untitled;
    untitled.Password = "lost";
    // 0..n shape: index 0 is never written.
    kf::AddEntry(Entries, titledEntry("Gone"), -1);
    // Adding and then removing "Gone" leaves only index 0. The next three adds fill indexes 1 to
    // 3.
    kf::RemoveEntry(Entries, 1);
    kf::AddEntry(Entries, untitled, -1);
    kf::AddEntry(Entries, titledEntry("Only"), -1);
    kf::AddEntry(Entries, full, -1);
    // Index 0 gets a title, yet the expected text below has no section for it.
    Entries[0].EntryTitle = "Index zero";

    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    // The untitled entry is dropped, and the fields are written in the order name, age, interests,
    // address, phone, extra, picture. Picture is the one value written as given rather than Base64
    // encoded.
    EXPECT_EQ(plainOnDisk(),
              withZeros("[Only]\r\n[Full]\r\nname=QQ\r\nage=Vw\r\ninterests=RA\r\naddress=VQ\r\n"
                        "phone=SA\r\nextra=Tg\r\npicture=P\r\n;-\r\n"));

    Entries.clear();
    kf::AddEntry(Entries, untitled, -1);
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    // An array whose only entry is untitled still saves the closing ";-" line.
    EXPECT_EQ(plainOnDisk(), withZeros(";-\r\n"));
}

TEST_F(EntryFile, LoadReadsKeysInAnyOrderAndSkipsOthers)
{
    // The text mixes an unknown key, a differently cased key, a blank line and a repeated key. It
    // also has an empty "[]" section that still yields an entry.
    writePlain("[First]\r\n"
               "extra=Tm90ZQ\r\n"
               "Name=QQ\r\n"
               "other=not coded\r\n"
               "\r\n"
               "name=QQ\r\n"
               "name=Qg\r\n" // a later line of a key wins
               "picture=&06&1\r\n"
               "[]\r\n"
               "[Second]\r\n"
               "age=QUJD&4&5QQ==\r\n"
               ";-\r\n");
    ASSERT_TRUE(kf::LoadEntryFile(path));
    // The empty "[]" section makes the untitled middle entry, so indexes shift by one.
    EXPECT_EQ(entryTitles(), QStringList({"First", "", "Second"}));
    PasswordEntry first = titledEntry("First");
    first.Note = "Note";
    first.AccountName = "B";
    first.PictureData = "&6=";
    EXPECT_EQ(Entries[1], first);
    EXPECT_EQ(Entries[2], PasswordEntry());
    EXPECT_EQ(Entries[3].Password, "ABCA");
    EXPECT_TRUE(boxes.boxes().empty());
}

// What passes as a password list, unscrambled. The load reads exactly these and refuses the
// rest without touching the file or the entries.
TEST_F(EntryFile, OnlyPasswordListsLoadAndOthersStayByteForByte)
{
    // Each row pairs an unscrambled text with whether the load must accept it.
    const std::pair<QByteArray, bool> plains[] = {
        {"", true},
        {";-\r\n", true}, // a list the user emptied
        {";-", true},
        {"[Mail]\r\nage=QQ\r\n\r\n;-\r\n", true},
        {"[Mail]\r\nName=QQ\r\nlater=!!\r\npicture=&9 [x]\r\n;-\r\n", true}, // other keys ignored
        // Cut short: the closing line is gone, however well the rest reads.
        {"[Mail]", false},
        {"[Mail]\r\nage=QQ\r\n", false},
        {"\r\n\r\n", false},
        {"[Mail]\r\n;-\r\nage=QQ\r\n", false},
        {"[Mail]\r\nage=Q\r\n;-\r\n", false}, // not Base64
        {"[Mail]\r\nextra=QQ&9\r\n;-\r\n", false},
        {"[Mail]\r\nname==QUJ\r\n;-\r\n", false},
        {"stray=QQ\r\n[Mail]\r\n;-\r\n", false}, // a key line outside any section
        {"[Mail]\r\n; comment\r\n;-\r\n", false},
        {";\r\n;-\r\n", false},
        {"[Mail]\r\nno equals sign\r\n;-\r\n", false},
        {"[Mail]\r\n[\r\nage=QQ\r\n;-\r\n", false},
        {QByteArray("[Mail]\r\n\0\0\0\r\n;-\r\n", 17), false}, // NULs only at the end
        {"Dear Bob,\r\nthe passwords are attached.\r\n", false},
    };
    for (const auto &[plain, valid] : plains) {
        // Each load appends three zero bytes, so up to six trailing NULs must not change the
        // verdict.
        for (int nuls : {0, 3, 6}) {
            const QByteArray text = plain + QByteArray(nuls, '\0');
            EXPECT_EQ(kf::IsEntryFileData(text), valid) << text.toStdString();
        }
    }

    // This seeded 4096-byte random buffer stands for a file that is not a scrambled list at all.
    QRandomGenerator rng(13);
    QByteArray random(4096, Qt::Uninitialized);
    for (char &c : random)
        c = char(rng.bounded(256));
    std::vector<std::pair<QByteArray, bool>> files;
    for (const auto &[plain, valid] : plains)
        files.emplace_back(referenceScramble(plain), valid);
    files.emplace_back(random, false);
    files.emplace_back("[Mail]\r\nage=QQ\r\n;-\r\n", false); // a list that was never scrambled
    // This scrambled list is cut mid-value at 1500 bytes, so the file loses its closing line.
    files.emplace_back(referenceScramble("[Mail]\r\nage=" + QByteArray(3000, 'Q') + "\r\n").left(1500),
                       false);

    for (const auto &[bytes, valid] : files) {
        kf::test::writeAll(path, bytes);
        Entries.clear();
        // A "Kept" entry is added before every load, so a refused load can be shown to leave the
        // array untouched.
        kf::AddEntry(Entries, titledEntry("Kept"), -1);
        const kf::EntryFileLoad load = kf::LoadEntryFile(path);
        EXPECT_EQ(bool(load), valid) << bytes.toHex().toStdString();
        if (!valid) {
            // Refusals report NotAnEntryFile. Valid rows are only checked to load; what they do to
            // the entries is not checked here.
            EXPECT_EQ(load.fault, kf::EntryFileLoad::Fault::NotAnEntryFile);
            EXPECT_EQ(kf::test::readAll(path), bytes);
            EXPECT_EQ(entryTitles(), QStringList({"Kept"}));
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EntryFile, DuplicateTitlesKeepTheirOwnValues)
{
    // Titles are not used as keys, so the second "Mail" becomes a third entry instead of merging
    // with the first.
    writePlain("[Mail]\r\nage=QQ\r\n[Web]\r\n[Mail]\r\nage=Qg\r\n;-\r\n");
    ASSERT_TRUE(kf::LoadEntryFile(path));
    ASSERT_EQ(entryTitles(), QStringList({"Mail", "Web", "Mail"}));
    EXPECT_EQ(Entries[1].Password, "A");
    EXPECT_EQ(Entries[3].Password, "B");

    // And they are written back as two sections.
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    EXPECT_EQ(plainOnDisk(), withZeros("[Mail]\r\nage=QQ\r\n[Web]\r\n[Mail]\r\nage=Qg\r\n;-\r\n"));
}

TEST_F(EntryFile, EachLoadAddsThreeBytesAndReadsTheSameEntries)
{
    PasswordEntry e = titledEntry("Mail");
    e.Password = "secret";
    kf::AddEntry(Entries, e, -1);
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    const qsizetype saved = QFile(path).size();
    // The text is 26 bytes, so the save writes 29. The loads then leave the file at 32, 35 and 38
    // bytes, since each load leaves three bytes more.
    const qsizetype textLength = QByteArray("[Mail]\r\nage=c2VjcmV0\r\n;-\r\n").size();
    EXPECT_EQ(saved, textLength + 3);

    for (int load = 1; load <= 3; ++load) {
        Entries.clear();
        ASSERT_TRUE(kf::LoadEntryFile(path));
        EXPECT_EQ(QFile(path).size(), saved + 3 * load);
        ASSERT_EQ(kf::EntryCount(Entries), 1);
        EXPECT_EQ(Entries[1], e);
    }
    // A saved list.dat must not be readable by other users.
    EXPECT_EQ(QFile(path).permissions() & QFile::ReadOther, 0); // private to the user
}

TEST_F(EntryFile, LoadWithoutSectionsKeepsEntriesAndCreatesMissingFile)
{
    kf::AddEntry(Entries, titledEntry("Kept"), -1);

    // Loading a missing file creates it empty and counts as success, leaving the in-memory entries
    // as they were.
    ASSERT_TRUE(kf::LoadEntryFile(path)); // no list.dat yet: created empty
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
    ASSERT_TRUE(kf::LoadEntryFile(path));
    // An empty file stays at zero bytes after a load; only non-empty files grow.
    EXPECT_EQ(QFile(path).size(), 0);
    EXPECT_EQ(entryTitles(), QStringList({"Kept"}));

    writePlain(";-\r\n");
    // A list with no sections loads successfully but does not clear the entries already held.
    ASSERT_TRUE(kf::LoadEntryFile(path));
    EXPECT_EQ(entryTitles(), QStringList({"Kept"}));
}

TEST_F(EntryFile, FileOver32767BytesRoundTrips)
{
    // 400 entries with 100-character notes make a text over 60000 bytes, above what a signed
    // 16-bit length can hold.
    for (int i = 1; i <= 400; ++i) {
        PasswordEntry e = titledEntry(QStringLiteral("Entry %1").arg(i));
        e.Note = QString(100, QChar(u'a' + i % 26));
        e.Password = QString::number(i * 7919);
        kf::AddEntry(Entries, e, -1);
    }
    const kf::EntryArray before = Entries;
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    // Dropping the three trailing zeros yields the exact text that was scrambled.
    const QByteArray plain = plainOnDisk().chopped(3);
    ASSERT_GT(plain.size(), 60000);
    // EXPECT_TRUE with == is used so a failure does not print two 60 KB buffers.
    EXPECT_TRUE(kf::test::readAll(path) == referenceScramble(plain));

    Entries.clear();
    ASSERT_TRUE(kf::LoadEntryFile(path));
    ASSERT_EQ(kf::EntryCount(Entries), 400);
    for (int i = 1; i <= 400; ++i)
        ASSERT_EQ(Entries[i], before[i]) << i;
}

// Lines break only at CR LF: a title keeps brackets, a lone CR or LF, NUL and blanks on its
// header line. A title holding CR LF would split that line and the load would refuse the whole
// list, so the save refuses it and the old file stays.
TEST_F(EntryFile, TitlesStayOnTheirHeaderLineOrTheSaveIsRefused)
{
    // Each of these titles holds brackets, a lone CR or LF, NUL or a leading blank, but none holds
    // CR LF.
    const QString kept[] = {
        "[x]", "]",   "[",    "[]",    "a\rb", "a\nb",   "\r",   "\n",
        "x\r", "\nx", "\n\r", " lead", ";-",   "; semi", "=&06", QStringLiteral("nul\u0000 \u0000")};
    for (const QString &title : kept) {
        PasswordEntry e = titledEntry(title);
        e.Password = "pw";
        kf::AddEntry(Entries, e, -1);
    }
    const kf::EntryArray saved = Entries;
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    Entries.clear();
    ASSERT_TRUE(kf::LoadEntryFile(path));
    ASSERT_EQ(kf::EntryCount(Entries), kf::EntryCount(saved));
    for (int i = 1; i <= Entries.upperBound(); ++i)
        EXPECT_EQ(Entries[i], saved[i]) << i;
    const QByteArray old = kf::test::readAll(path);

    // Each title is added, saved and then removed again via upperBound, so every refusal is caused
    // by that title alone.
    for (const QString title : {"Two\r\nlines", "x]\r\n[y", "\r\n", "End\r\n", "\r\n;-"}) {
        kf::AddEntry(Entries, titledEntry(title), -1);
        const kf::platform::VbError error = kf::SaveEntryFile(path);
        // Error 321 is the code the save reports for a title that would break its header line.
        EXPECT_EQ(error.number, 321) << title.toStdString();
        EXPECT_EQ(kf::test::readAll(path), old);
        kf::RemoveEntry(Entries, Entries.upperBound());
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// Anything over 64 MiB is refused before it is read: the load leaves the file and the entries as
// they are. Sparse, so that no disk is used and a read would show as memory.
TEST_F(EntryFile, FileLargerThan64MiBIsRefusedUnread)
{
    kf::AddEntry(Entries, titledEntry("Kept"), -1);
    {
        // Resizing an empty file makes it sparse, so the test needs no real disk space for the
        // oversized file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kf::MaxEntryFileSize + 1));
    }
    // A matching modification time afterwards shows the refused load did not rewrite the file.
    const QDateTime modified = QFileInfo(path).lastModified();
    const kf::EntryFileLoad load = kf::LoadEntryFile(path);
    EXPECT_EQ(load.fault, kf::EntryFileLoad::Fault::TooLarge);
    EXPECT_EQ(load.error.number, kf::platform::TooLargeError);
    EXPECT_EQ(QFileInfo(path).size(), kf::MaxEntryFileSize + 1);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(entryTitles(), QStringList({"Kept"}));
}

// The save writes a file of at most 64 MiB, which the load takes; one byte more is refused and the
// old file stays. A load never grows the file past the limit either.
TEST_F(EntryFile, SaveWritesNothingOverTheLimitTheLoadTakes)
{
    kf::AddEntry(Entries, titledEntry("Small"), -1);
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    const QByteArray old = kf::test::readAll(path);

    // "[Big]" CR LF, "picture=" and the value, CR LF, ";-" CR LF, and the three bytes of the
    // scramble pass.
    const qsizetype overhead = 7 + 8 + 2 + 4 + 3;
    PasswordEntry big = titledEntry("Big");
    big.PictureData = QString(kf::MaxEntryFileSize - overhead + 1, u'p');
    Entries.clear();
    kf::AddEntry(Entries, big, -1);
    // The refused save reports TooLargeError and leaves the old small file in place.
    const kf::platform::VbError error = kf::SaveEntryFile(path);
    EXPECT_EQ(error.number, kf::platform::TooLargeError);
    EXPECT_TRUE(kf::test::readAll(path) == old); // not printed: it may be 64 MiB
    EXPECT_EQ(kf::EntryCount(Entries), 1);

    // One character less makes the file exactly MaxEntryFileSize bytes.
    Entries[1].PictureData.chop(1);
    big = Entries[1];
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    EXPECT_EQ(QFileInfo(path).size(), kf::MaxEntryFileSize);
    // Both loads must keep the size at the limit rather than add the usual three bytes.
    for (int load = 1; load <= 2; ++load) {
        Entries.clear();
        ASSERT_TRUE(kf::LoadEntryFile(path));
        EXPECT_EQ(QFileInfo(path).size(), kf::MaxEntryFileSize);
        ASSERT_EQ(kf::EntryCount(Entries), 1);
        EXPECT_TRUE(Entries[1] == big);
    }
}

TEST_F(EntryFile, MissingFolderOrInvalidPathEndsLoadAndSave)
{
    kf::AddEntry(Entries, titledEntry("Kept"), -1);
    const QString missing = env.dataFolder() + "Nobody/list.dat";
    // A path into a profile folder that does not exist and an empty path both give error 76 on
    // save, and the load reports failure.
    for (const QString &p : {missing, QString()}) {
        EXPECT_FALSE(kf::LoadEntryFile(p));
        const kf::platform::VbError e = kf::SaveEntryFile(p);
        EXPECT_EQ(e.number, 76) << e.boxTail().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(entryTitles(), QStringList({"Kept"}));

    // A folder where list.dat should be: neither read nor replaced.
    QDir().mkpath(path);
    EXPECT_FALSE(kf::LoadEntryFile(path));
    EXPECT_TRUE(kf::SaveEntryFile(path).isError());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(entryTitles(), QStringList({"Kept"}));
}

// Lowers the largest file this process may write, so that a write fails as on a full disk
// (this works for root too).
class FileSizeLimit
{
public:
    // The soft RLIMIT_FSIZE limit is lowered, and SIGXFSZ is ignored so that an oversized write
    // fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is kept, so the destructor can raise the soft limit back again.
        const rlimit low{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit()
    {
        // Both the limit and the signal handler are restored when the object leaves scope.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(EntryFile, FailingSaveReportsErrorAndLeavesOldFileWhole)
{
    PasswordEntry e = titledEntry("Old");
    e.Password = "old password";
    kf::AddEntry(Entries, e, -1);
    ASSERT_FALSE(kf::SaveEntryFile(path).isError());
    const QByteArray old = kf::test::readAll(path);

    PasswordEntry big = titledEntry("Big");
    // 20000 note characters push the saved text well past the 4096-byte limit set below.
    big.Note = QString(20000, u'n');
    kf::AddEntry(Entries, big, -1);

    kf::platform::VbError error;
    {
        // The inner scope ends the limit before the checks read the file back.
        FileSizeLimit limit(4096);
        error = kf::SaveEntryFile(path);
    }
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(kf::test::readAll(path), old);
    // A save that fails partway must leave no other file in the folder beside list.dat.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"list.dat"})); // no temporary left

    // Run as an ordinary user because root would ignore the folder permissions set next.
    kf::test::runAsOrdinaryUser(env, [&] {
        // Removing write permission from the folder makes the save fail with error 70. The
        // permission is restored before the checks.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const kf::platform::VbError denied = kf::SaveEntryFile(path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(denied.number, 70);
        EXPECT_EQ(kf::test::readAll(path), old);
    });
}

TEST_F(EntryFile, ReadOnlyFileLoadsButIsNotChanged)
{
    kf::test::runAsOrdinaryUser(env, [&] {
        PasswordEntry e = titledEntry("Mail");
        e.Password = "secret";
        kf::AddEntry(Entries, e, -1);
        ASSERT_FALSE(kf::SaveEntryFile(path).isError());
        const QByteArray old = kf::test::readAll(path);
        QFile::setPermissions(path, QFile::ReadOwner);

        Entries.clear();
        // Loading a read-only file succeeds, and the file is left byte for byte as it was.
        ASSERT_TRUE(kf::LoadEntryFile(path));
        ASSERT_EQ(kf::EntryCount(Entries), 1);
        EXPECT_EQ(Entries[1], e);
        EXPECT_EQ(kf::test::readAll(path), old);

        const kf::platform::VbError error = kf::SaveEntryFile(path);
        EXPECT_EQ(error.number, 70);
        EXPECT_EQ(kf::test::readAll(path), old);
    });
}

TEST_F(EntryFile, PathFollowsTheCurrentProfile)
{
    // The current profile named in config.txt decides which folder EntryFilePath points to.
    kf::test::writeAll(env.dataFolder() + "config.txt", "[user]\r\ncurrent=Bob\r\n");
    EXPECT_EQ(kf::EntryFilePath(), path);
    kf::AddEntry(Entries, titledEntry("Mail"), -1);
    EXPECT_FALSE(kf::SaveEntryFile().isError());
    EXPECT_TRUE(kf::LoadEntryFile());
    // The 12-byte text gains three bytes on save and three on load, so the file ends at 18 bytes.
    EXPECT_EQ(QFile(path).size(), QByteArray("[Mail]\r\n;-\r\n").size() + 6);

    // A profile name that climbs out of the data folder gives an empty path, so both load and save
    // fail.
    kf::test::writeAll(env.dataFolder() + "config.txt", "[user]\r\ncurrent=../x\r\n");
    EXPECT_EQ(kf::EntryFilePath(), QString());
    EXPECT_FALSE(kf::LoadEntryFile());
    EXPECT_TRUE(kf::SaveEntryFile().isError());
}

TEST(EntryFileKeys, KeyNameAndKeyValueSplitAtTheFirstEquals)
{
    kf::test::TestEnvironment env;
    // The line is split at its first "=". A line with no "=" is all key and has an empty value.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"name=QQ", "name", "QQ"}, {"a=b=c", "a", "b=c"},  {"key=", "key", ""},
        {"=v", "", "v"},           {"plain", "plain", ""}, {"", "", ""},
    };
    for (const auto &[line, key, value] : cases) {
        EXPECT_EQ(kf::keyName(line), QString::fromLatin1(key)) << line;
        EXPECT_EQ(kf::KeyValue(line), QString::fromLatin1(value)) << line;
    }
}

} // namespace
