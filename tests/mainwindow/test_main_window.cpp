// Main window: load and unload, the entry browser, the field lock, edit commands and copy icons
#include "IncomingText.h"
#include "MainWindowFixture.h"

#include "mainwindow/MainLayout.h"
#include "platform/CodePage.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

namespace kf {
namespace {

using test::fullEntry;
using test::MainWindowTest;
using test::readAll;
using test::titledEntry;
using Kind = platform::BoxKind;

// MainWindowTest supplies everything the tests below rely on (boxes, beeps, openMain,
// storeEntries, setOption and the others); this empty subclass only groups them under the name
// MainWindow.
class MainWindow : public MainWindowTest
{
};

// Each case writes an entry file with the given number of entries, opens the window and checks
// what the load sets: title, status panels, captions, list size and the emptied "switch" value.
// The count word differs by number: 0 and 3 entries use text 204, exactly 1 uses text 203, so one
// entry shows "1 " followed by text 203.
TEST_F(MainWindow, LoadTitlesTheWindowCountsTheEntriesAndEmptiesSwitch)
{
    const struct
    {
        int entries;
        int wordText;
    } cases[] = {{0, 204}, {1, 203}, {3, 204}};
    for (const auto &c : cases) {
        // The same expectations run for every count, so the trace names the count that failed.
        SCOPED_TRACE(c.entries);
        std::vector<PasswordEntry> entries;
        for (int i = 0; i < c.entries; ++i)
            entries.push_back(titledEntry(QString("Entry %1").arg(i)));
        storeEntries(entries);
        // "switch" is set to a name before every load, so the empty value read back at the end
        // shows that the load cleared it.
        WriteConfigValue("switch", "Someone");
        frmMain &main = openMain();
        EXPECT_EQ(main.window()->windowTitle(), "Keyfold 2008 - Administrator");
        EXPECT_EQ(main.StatusPanel1->text(), QString::number(c.entries) + ' ' + LanguageText(c.wordText));
        EXPECT_EQ(main.StatusPanel3->text(), LanguageText(202) + " Administrator");
        EXPECT_EQ(main.Label2->text(), LanguageText(201));
        EXPECT_EQ(main.mnuFile->title(), LanguageText(206));
        EXPECT_EQ(main.mnuClose2->text(), LanguageText(212));
        EXPECT_EQ(main.lstResults->count(), c.entries);
        EXPECT_EQ(ReadConfigValue("switch"), "");
        // openMain loads the window without showing it.
        EXPECT_FALSE(main.window()->isVisible());
        // Unloading ends this load, so the next openMain performs a complete new load.
        main.unload();
    }
}

// Option s5 decides the echo mode of txtAge at load: "1" masks it, while "0" and a missing value
// both leave it in normal mode.
TEST_F(MainWindow, PasswordBoxIsMaskedOnlyWhenTheOptionIsOn)
{
    const struct
    {
        std::optional<QString> s5;
        bool masked;
    } cases[] = {{QString("1"), true}, {QString("0"), false}, {std::nullopt, false}};
    for (const auto &c : cases) {
        // cfg.txt is removed each round, so the case without s5 really has no value left over from
        // the previous case.
        QFile::remove(ProfileFilePath(AdminProfile, "cfg.txt"));
        if (c.s5)
            setOption("s5", *c.s5);
        frmMain &main = openMain();
        EXPECT_EQ(main.txtAge->echoMode() == QLineEdit::Password, c.masked)
            << c.s5.value_or("none").toStdString();
        main.unload();
    }
}

// First round: an empty "default" is filled with the administrator profile, while "current" keeps
// Bob and the title names Bob, so the title follows "current" and not "default".
TEST_F(MainWindow, EmptyDefaultNamesTheAdministratorButKeepsTheLoggedInProfile)
{
    makeProfile("Bob");
    WriteConfigValue("current", "Bob");
    WriteConfigValue("default", "");
    frmMain &main = openMain();
    EXPECT_EQ(ReadConfigValue("default"), AdminProfile);
    EXPECT_EQ(ReadConfigValue("current"), "Bob");
    EXPECT_EQ(main.window()->windowTitle(), "Keyfold 2008 - Bob");
    main.unload();

    // Second round: with both values empty, the load writes the administrator profile into each of
    // them.
    WriteConfigValue("current", "");
    WriteConfigValue("default", "");
    openMain();
    EXPECT_EQ(ReadConfigValue("current"), AdminProfile);
    EXPECT_EQ(ReadConfigValue("default"), AdminProfile);
}

// Every way the entry file can fail to load: an error box naming it at once, the window set as
// after any load with an empty list, the file never written; entries added then are not dropped
// without a word at the unload.
TEST_F(MainWindow, FailedEntryFileLoadSaysSoAndNeverWritesTheFile)
{
    makeProfile("Bob");
    const QString bob = ProfileFilePath("Bob", "list.dat");
    // The 4096 bytes are i * 7919 % 251. They repeat every 251 bytes and are the same on every
    // run.
    QByteArray random(4096, Qt::Uninitialized);
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char(i * 7919 % 251);
    const struct
    {
        // Names the case in the failure trace.
        const char *what;
        // The profile whose list.dat the window is made to load.
        const char *profile;
        // Puts the file into its failing state before the load; it runs once per case, before both
        // rounds.
        std::function<void()> make;
        // The last line expected in the error box. When it is empty, the box must carry an "Error
        // #" line in its place.
        QString reason; // "" for a read error
    } cases[] = {
        {"profile folder missing", "Ghost", [] {}, ""},
        {"a folder in place of the file", "Bob", [&] { QDir().mkpath(bob); }, ""},
        {"random bytes", "Bob", [&] { test::writeAll(bob, random); }, LanguageText(334)},
        {"a list never scrambled", "Bob", [&] { test::writeAll(bob, "[Mail]\r\nage=QQ\r\n;-\r\n"); },
         LanguageText(334)},
        {"larger than 64 MiB (sparse)", "Bob",
         [&] {
             QFile file(bob);
             // An ASSERT inside this void lambda ends only the lambda on failure, not the test.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // resize makes a sparse file one byte past MaxEntryFileSize without writing any data,
             // so the size check is hit cheaply.
             ASSERT_TRUE(file.resize(MaxEntryFileSize + 1));
         },
         LanguageText(344)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is prepared before `before` is read, so the check after the unload compares
        // against the failing state and not against an earlier one.
        c.make();
        const QString path = ProfileFilePath(c.profile, "list.dat");
        const QByteArray before = readAll(path);
        WriteConfigValue("current", c.profile);
        setOption("s5", "0");
        // The first round unloads untouched, and no second box may appear. The second round adds
        // an entry after the failure, and the unload must then report that it could not save.
        for (const bool addEntry : {false, true}) {
            boxes.clear();
            // An entry left in the global Entries from an earlier load; the empty list afterwards
            // shows that the failed load drops it.
            Entries.clear();
            AddEntry(Entries, titledEntry("From an earlier load"), -1);
            frmMain &main = openMain();
            EXPECT_FALSE(main.entriesLoaded());
            ASSERT_EQ(boxes.boxes().size(), 1u);
            const QString failure = boxes.boxes()[0].text;
            EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
            // The box opens with text 333 formatted with the path, then a CRLF. A read error
            // follows with a line starting "Error #", while the format cases end with their reason
            // text.
            EXPECT_TRUE(failure.startsWith(LanguageText(333).arg(path) + "\r\n")) << failure.toStdString();
            if (c.reason.isEmpty())
                EXPECT_TRUE(failure.contains("\r\nError #")) << failure.toStdString();
            else
                EXPECT_TRUE(failure.endsWith("\r\n" + c.reason)) << failure.toStdString();
            EXPECT_EQ(main.Label2->text(), LanguageText(201));
            EXPECT_EQ(main.StatusPanel1->text(), "0 " + LanguageText(204));
            EXPECT_EQ(main.lstResults->count(), 0);
            EXPECT_EQ(main.txtAge->echoMode(), QLineEdit::Normal); // the options apply as always
            if (addEntry) {
                AddEntry(Entries, titledEntry("Typed after the failure"), -1);
                main.FillEntryList();
            }
            // A save from outside the window (switch, export) is refused the same way.
            EXPECT_EQ(SaveMainWindowEntries(), addEntry ? failure : QString());
            main.unload();
            if (addEntry) {
                ASSERT_EQ(boxes.boxes().size(), 2u);
                EXPECT_EQ(boxes.boxes()[1].kind, Kind::Error);
                // The unload's box is text 194, a CRLF, and then the whole failure text from the
                // load.
                EXPECT_EQ(boxes.boxes()[1].text, LanguageText(194) + "\r\n" + failure);
            } else {
                EXPECT_EQ(boxes.boxes().size(), 1u);
            }
            // operator== is used instead of EXPECT_EQ so that a failure does not print a 64 MiB
            // array.
            EXPECT_TRUE(readAll(path) == before); // not printed: it may be 64 MiB
            // Only the folder case leaves a directory at the path; every other case leaves a file
            // or nothing.
            EXPECT_EQ(QFileInfo(path).isDir(), QByteArray(c.what).contains("folder in place"));
            // The close is recorded in temp_changeable2 under the profile even when the load
            // failed.
            EXPECT_EQ(ReadConfigValue("temp_changeable2"), c.profile);
        }
        // Both removals run because a case may leave either a folder or a file at Bob's path.
        QDir(bob).removeRecursively();
        QFile::remove(bob);
    }
}

// `current` changed during the session (another instance's log-in does that): every save of
// the entries still goes to the file this window read, and the other profile's file stays whole.
TEST_F(MainWindow, EntriesAreSavedOnlyToTheFileTheLoadRead)
{
    makeProfile("Bob");
    WriteConfigValue("current", "Bob");
    storeEntries({titledEntry("Bob's bank", "bob")});
    // A byte copy of Bob's file; it must still match after every save in the loop below.
    const QByteArray bobsFile = readAll(ProfileFilePath("Bob", "list.dat"));
    WriteConfigValue("current", AdminProfile);
    // The administrator's entries are stored last, with "current" naming the administrator again.
    storeEntries({titledEntry("Admin mail", "admin")});

    // Three routes that save the entries. The close command ends the process, which the fixture
    // reports as a thrown test::ProcessEnded.
    const std::pair<const char *, std::function<void(frmMain &)>> saves[] = {
        {"unload", [](frmMain &main) { main.unload(); }},
        {"close command", [](frmMain &main) { EXPECT_THROW(main.mnuClose->trigger(), test::ProcessEnded); }},
        {"save from outside the window", [](frmMain &) { EXPECT_EQ(SaveMainWindowEntries(), QString()); }},
    };
    for (const auto &[what, save] : saves) {
        SCOPED_TRACE(what);
        WriteConfigValue("current", AdminProfile);
        frmMain &main = openMain();
        // The entry is added after the load, and "current" is then switched to Bob before the
        // save, as a log-in in another instance would do.
        AddEntry(Entries, titledEntry(QString("Added before ") + what), -1);
        WriteConfigValue("current", "Bob");
        save(main);
        Forms::resetForTests();
        // Bob's file is still byte for byte as it was, while the administrator's file ends with
        // the entry added in this round.
        EXPECT_EQ(readAll(ProfileFilePath("Bob", "list.dat")), bobsFile);
        WriteConfigValue("current", AdminProfile);
        const auto stored = storedEntries();
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.back().EntryTitle, QString("Added before ") + what);
    }
}

TEST_F(MainWindow, UnloadSavesWhateverTheListShowsAndRecordsTheClose)
{
    // Bank is stored first and Mail second; stored[1] at the end is Mail.
    storeEntries({fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2")});
    frmMain &main = openMain();
    select(main, "Mail");
    main.txtAge->setBoxText("changed");
    QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
    // A search without hits empties the list; the edit is saved all the same.
    main.txtSearch->setText("nothing like this");
    // Command1 runs the search. With no hits the list is empty, yet the unload below must still
    // save the edited entry.
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    ASSERT_EQ(main.lstResults->count(), 0);
    main.unload();
    const auto stored = storedEntries();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].Password, "changed");
    // The unload records a time in time.txt and writes the profile into temp_changeable2.
    EXPECT_FALSE(ReadIniValue("settings", "time", ProfileFilePath(AdminProfile, "time.txt")).isEmpty());
    EXPECT_EQ(ReadConfigValue("temp_changeable2"), AdminProfile);

    // The last entry deleted: the file is saved without entries.
    storeEntries({titledEntry("Only")});
    frmMain &again = openMain();
    select(again, "Only");
    // The Yes answer is queued so that the delete's question box confirms.
    boxes.answer(platform::BoxAnswer::Yes);
    again.mnuDelete->trigger();
    again.unload();
    // Deleting the only entry still writes the file, now with no entries in it.
    EXPECT_TRUE(storedEntries().empty());
    // The emptied list loads again as an empty list, without a word.
    boxes.clear();
    frmMain &emptied = openMain();
    // Unlike the failed loads above, an empty but readable file counts as loaded and shows no box.
    EXPECT_TRUE(emptied.entriesLoaded());
    EXPECT_EQ(emptied.lstResults->count(), 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindow, FailedSaveAtUnloadShowsTheErrorAndStillCloses)
{
    storeEntries({titledEntry("Bank")});
    frmMain &main = openMain();
    // A folder where the file was: it cannot be replaced.
    const QString path = ProfileFilePath(AdminProfile, "list.dat");
    // The folder replaces the file only after the load, so the load succeeds and only the unload's
    // write fails.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    main.unload();
    // The failed save does not keep the window open.
    EXPECT_FALSE(main.isLoaded());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(LanguageText(194) + "\r\nError #"))
        << boxes.boxes()[0].text.toStdString();
}

// Saved and deleted mean on disk: each command has written list.dat before it reports anything,
// so a crash right after it loses nothing. When the file cannot be replaced, its error box says
// why; the entries stay in memory and listed as after a written command, and the unload writes
// them once it can.
TEST_F(MainWindow, SaveAndDeleteWriteTheEntryFileBeforeTheyReport)
{
    // Each command runs twice: once with list.dat writable, and once with a folder in its place.
    struct Case
    {
        const char *command;
        std::function<void(frmMain &)> run;
        // Both the global Entries and the list must show these titles in this order after the
        // command.
        QStringList titles; // Entries afterwards, in their order
        QString password;   // of Mail afterwards
        // The deletes report nothing once written, so they use 0; both Saves show text 193.
        int savedText;      // the box once written; 0 for none
        // The main window's Save and both deletes open with text 194, while the new-entry dialog
        // uses text 287.
        int failureText;    // the first line of the box when the file cannot be written
    };
    const Case cases[] = {
        {"main window's Save",
         [this](frmMain &main) {
             select(main, "Mail");
             main.txtAge->setBoxText("changed");
             QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
         },
         {"Bank", "Mail"},
         "changed",
         193,
         194},
        {"new-entry dialog's Save",
         [this](frmMain &main) {
             newEntryDialog(main, [](frmView &dialog) {
                 dialog.txtDetails->setBoxText("Shop");
                 QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
             });
         },
         {"Bank", "Mail", "Shop"},
         "pw2",
         193,
         287},
        {"Delete on the toolbar",
         [this](frmMain &main) {
             select(main, "Mail");
             boxes.answer(platform::BoxAnswer::Yes);
             QTest::mouseClick(main.Command10, Qt::LeftButton);
         },
         {"Bank"},
         "",
         0,
         194},
        {"Delete in the menu",
         [this](frmMain &main) {
             select(main, "Mail");
             boxes.answer(platform::BoxAnswer::Yes);
             main.mnuDelete->trigger();
         },
         {"Bank"},
         "",
         0,
         194},
    };
    const QString path = ProfileFilePath(AdminProfile, "list.dat");
    for (const Case &c : cases) {
        for (const bool writable : {true, false}) {
            SCOPED_TRACE(std::string(c.command) + (writable ? "" : ", file not writable"));
            // Each round writes Bank and Mail again, so every command starts from the same file on
            // disk.
            storeEntries({fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2")});
            frmMain &main = openMain();
            if (!writable) {
                // A folder where the file was: it cannot be replaced.
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QDir().mkdir(path));
            }
            // Cleared after the load, so only the boxes raised by the command are counted.
            boxes.clear();
            c.run(main);

            EXPECT_EQ(test::entryTitles(), c.titles);
            EXPECT_EQ(listed(main), c.titles);
            const int mail = FindEntryByTitle("Mail");
            // FindEntryByTitle gives a value of 0 or below once Mail is deleted; the expected
            // password is then "".
            EXPECT_EQ(mail > 0 ? Entries[mail].Password : QString(), c.password);
            std::vector<PasswordEntry> inMemory;
            // Entries is indexed from 1 to upperBound(); its entries are copied to compare with
            // what is on disk.
            for (int i = 1; i <= Entries.upperBound(); ++i)
                inMemory.push_back(Entries[i]);
            // The delete's confirmation has the Question kind and is left out; only reports are
            // counted.
            std::vector<test::MessageBoxRecorder::Box> reports;
            for (const auto &b : boxes.boxes())
                if (b.kind != Kind::Question)
                    reports.push_back(b);

            if (writable) {
                // Read from disk with the window still open, as after a crash.
                EXPECT_EQ(storedEntries(), inMemory);
                ASSERT_EQ(reports.size(), c.savedText ? 1u : 0u);
                if (c.savedText) {
                    EXPECT_EQ(reports[0].text, LanguageText(c.savedText));
                }
                main.unload();
            } else {
                ASSERT_EQ(reports.size(), 1u);
                EXPECT_EQ(reports[0].kind, Kind::Error);
                EXPECT_TRUE(reports[0].text.startsWith(LanguageText(c.failureText) + "\r\nError #"))
                    << reports[0].text.toStdString();
                // With the folder gone, the unload can write again. It saves the entries kept in
                // memory and shows no box.
                ASSERT_TRUE(QDir(path).removeRecursively());
                boxes.clear();
                main.unload();
                EXPECT_TRUE(boxes.boxes().empty());
                EXPECT_EQ(storedEntries(), inMemory);
            }
        }
    }
}

// Entries too large for the entry file (a huge pasted note) are not written: the box gives text
// 344 as the reason, the entries stay in memory and the file as it was.
TEST_F(MainWindow, SaveOverTheSizeLimitSaysSoAndKeepsTheEntries)
{
    storeEntries({fullEntry("Mail", "me", "pw")});
    openMain();
    const QString path = ProfileFilePath(AdminProfile, "list.dat");
    const QByteArray before = readAll(path);
    // Coded, 48,000,000 bytes grow past 64 MiB.
    const QString note(48'000'000, u'n');
    Entries[1].Note = note;
    // A save from outside the window returns the reason, text 344, without showing a box.
    EXPECT_EQ(SaveMainWindowEntries(), LanguageText(344));
    EXPECT_TRUE(readAll(path) == before); // not printed: it may be 64 MiB
    EXPECT_TRUE(boxes.boxes().empty());

    Forms::get<frmMain>().unload();
    // The unload shows the same reason after text 194 and leaves the file untouched.
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(194) + "\r\n" + LanguageText(344)});
    EXPECT_TRUE(readAll(path) == before);
    ASSERT_EQ(EntryCount(Entries), 1);
    // The oversized note is still held in memory after the failed unload.
    EXPECT_TRUE(Entries[1].Note == note);
}

TEST_F(MainWindow, SelectShowsTheEntryAndSaveOverwritesOnlyItsFields)
{
    // Stored in the order Mail, Bank, so Entries[1] is Mail, while the list shows them sorted by
    // title.
    storeEntries({fullEntry("Mail", "me", "pw2"), fullEntry("Bank", "jsmith", "pw1")});
    frmMain &main = openMain();
    EXPECT_EQ(listed(main), QStringList({"Bank", "Mail"}));
    select(main, "Mail");
    EXPECT_EQ(main.txtDetails->text(), "Mail");
    EXPECT_EQ(main.txtFullName->text(), "me");
    EXPECT_EQ(main.txtAge->text(), "pw2");
    EXPECT_EQ(main.txtAddress->text(), "https://mail.example");

    // Typed but never left: Save still takes what the box shows.
    main.txtAge->setBoxText("new password");
    QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    // Only the form's fields are written: the picture data, the user name and the other entry stay
    // as they were.
    EXPECT_EQ(Entries[1].Password, "new password");
    EXPECT_EQ(Entries[1].PictureData, "pic-Mail");
    EXPECT_EQ(Entries[1].AccountName, "me");
    EXPECT_EQ(Entries[2].Password, "pw1");
    EXPECT_EQ(listed(main), QStringList({"Bank", "Mail"}));
    // After the Save, no item is selected.
    EXPECT_EQ(main.lstResults->selectedText(), "");
}

// The document box is one line high and wraps: whatever fills it, a long path shows from its
// first line, not from its last wrapped line or the blank below it.
TEST_F(MainWindow, DocumentBoxShowsALongPathFromItsStartAfterEveryFill)
{
    // A path with a space and non-ASCII characters, long enough to wrap inside the box.
    const QString path = QStringLiteral("/home/jan/Dokumenty/Urząd/potwierdzenie profilu.pdf");
    PasswordEntry bank = fullEntry("Bank", "jan", "pw1");
    bank.Document = path;
    PasswordEntry mail = fullEntry("Mail", "me", "pw2");
    mail.Document = path + QStringLiteral(" i jeszcze dłuższa nazwa, która zawija się dwa razy.pdf");
    storeEntries({bank, mail});
    frmMain &main = openMain();
    // The window is shown and exposed so the box has a real width and its scroll bar a real range.
    main.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    EditArea *box = main.txtInterests;
    const struct
    {
        const char *fill;
        std::function<void()> run;
        QString shown;
    } cases[] = {
        {"list item", [&] { select(main, "Bank"); }, path},
        {"another item", [&] { select(main, "Mail"); }, mail.Document},
        {"back again", [&] { select(main, "Bank"); }, path},
        {"search hit",
         [&] {
             main.txtSearch->setText("mail");
             QTest::mouseClick(main.Command1, Qt::LeftButton);
             main.lstResults->setCurrentRow(0);
         },
         mail.Document},
        {"set by the program", [&] { box->setBoxText(path); }, path},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fill);
        c.run();
        // ASSERT stops the loop when a fill did not put the expected path into the box, since the
        // checks below would mean nothing then.
        ASSERT_EQ(box->boxText(), c.shown);
        // The box really wraps the path into more lines than it shows.
        ASSERT_GT(box->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(box->verticalScrollBar()->value(), 0);
        EXPECT_EQ(box->textCursor().position(), 0);
    }
}

TEST_F(MainWindow, OneLineBoxesKeepTheFirstLineOfPastedOrDroppedText)
{
    storeEntries({fullEntry("Mail", "me", "pw2")});
    frmMain &main = openMain();
    main.show();
    select(main, "Mail");
    // txtSearch is included as well, although the Save below stores only the entry fields.
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{main.txtFullName, main.txtPhone, main.txtAge,
                                                             main.txtAddress, main.txtSearch}) {
        for (test::Incoming how : test::EveryIncoming) {
            // The box position tells which box of the loop failed.
            SCOPED_TRACE(testing::Message()
                         << test::incomingName(how) << " at " << box->x() << "," << box->y());
            // Cleared first, so the text that stays is only what bringIn delivered.
            box->clear();
            // Every way of bringing in text in test::EveryIncoming delivers two CRLF-separated
            // lines; only "first" may stay.
            test::bringIn(box, how, "first\r\nsecond");
            EXPECT_EQ(box->text(), "first");
        }
    }
    // Saved from txtFullName and txtAddress, which the checks below read back as AccountName and
    // Url.
    QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
    EXPECT_EQ(Entries[1].AccountName, "first");
    EXPECT_EQ(Entries[1].Url, "first");
}

// A field the entry file cannot hold refuses the Save: nothing becomes "?" on disk, the boxes
// keep what was typed. The box names the field and the character, or says that the title holds a
// line break, which would split its line in the file.
TEST_F(MainWindow, SaveRefusesCharactersTheEntryFileCannotHold)
{
    // Saved here and restored at the end, since setCodePageForTests changes the code page for the
    // rest of the run.
    const int savedCodePage = platform::activeCodePage();
    struct Case
    {
        int codePage;
        EditBox *(*box)(frmMain &);
        QString typed;
        int fieldText;
        // The first character, read from the start, that the code page cannot hold. In 1252, "€"
        // and "ü" fit, so "😀" is named; in 1250, "£" already fails.
        QString shown; // the character that does not fit; "" for a title holding a line break
    };
    const Case cases[] = {
        {1250, [](frmMain &m) -> EditBox * { return m.txtAge; }, QStringLiteral("£100€ü😀"), 244, "£"},
        {1252, [](frmMain &m) -> EditBox * { return m.txtAge; }, QStringLiteral("100€ü😀"), 244, "😀"},
        {1252, [](frmMain &m) -> EditBox * { return m.txtFullName; }, QStringLiteral("Ćma"), 242, "Ć"},
        {1250, [](frmMain &m) -> EditBox * { return m.txtExtra; }, QStringLiteral("ok\r\nМир"), 247, "М"},
        {1250, [](frmMain &m) -> EditBox * { return m.txtDetails; }, QStringLiteral("Mail\r\n"), 241, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        platform::setCodePageForTests(c.codePage);
        storeEntries({fullEntry("Mail", "me", "pw")});
        frmMain &main = openMain();
        select(main, "Mail");
        boxes.clear();
        c.box(main)->setBoxText(c.typed);
        QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
        QString field = LanguageText(c.fieldText);
        // The label text loses its "&" signs and its last character, as the message shows the
        // field's name.
        field.remove(u'&').chop(1);
        const QString expected =
            c.shown.isEmpty() ? LanguageText(341).arg(field) : LanguageText(331).arg(field, c.shown);
        EXPECT_EQ(boxes.texts(), QStringList{expected});
        // The entry in memory and the entry count are both unchanged, while the box keeps what was
        // typed.
        EXPECT_EQ(Entries[1], fullEntry("Mail", "me", "pw"));
        EXPECT_EQ(EntryCount(Entries), 1);
        EXPECT_EQ(c.box(main)->boxText(), c.typed);
        main.unload();
        // Nothing from the refused Save reaches disk, not even through the unload.
        EXPECT_EQ(storedEntries(), std::vector<PasswordEntry>{fullEntry("Mail", "me", "pw")});
        Forms::resetForTests();
    }
    platform::setCodePageForTests(savedCodePage);
}

TEST_F(MainWindow, ClicksAndArrowKeysSelectAndAClickOnTheSelectedItemShowsItAgain)
{
    storeEntries({fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2")});
    frmMain &main = openMain();
    main.show();
    // Clicks the centre of the item's rectangle in the viewport, the way a user click lands.
    const auto clickRow = [&](int row) {
        const QRect item = main.lstResults->visualItemRect(main.lstResults->item(row));
        QTest::mouseClick(main.lstResults->viewport(), Qt::LeftButton, {}, item.center());
    };
    clickRow(0);
    EXPECT_EQ(main.txtDetails->text(), "Bank");
    // The Down arrow moves to Mail and shows it, just as a click does.
    QTest::keyClick(main.lstResults, Qt::Key_Down);
    EXPECT_EQ(main.txtDetails->text(), "Mail");
    main.txtFullName->setBoxText("typed, not saved");
    // A click on the already selected Mail shows it again and drops the unsaved text.
    clickRow(1);
    EXPECT_EQ(main.txtFullName->text(), "me");
    // None of these selections may beep.
    EXPECT_EQ(beeps, 0);
}

TEST_F(MainWindow, SaveWritesTheShownEntryEvenWhenATitleRepeats)
{
    // Two entries with the same title. The row is chosen by entry index, so Save has to know the
    // entry by index and not by title.
    storeEntries({titledEntry("Twin", "first"), titledEntry("Twin", "second")});
    frmMain &main = openMain();
    for (int row = 0; row < 2; ++row) {
        // entryIndexAt gives the entry behind a row; the row mapped to entry 1 is the one
        // selected.
        if (main.lstResults->entryIndexAt(row) == 1)
            main.lstResults->setCurrentRow(row);
    }
    ASSERT_EQ(main.txtAge->text(), "first");
    main.txtAge->setBoxText("first edited");
    QTest::mouseClick(main.cmdSaveChanges, Qt::LeftButton);
    EXPECT_EQ(Entries[1].Password, "first edited");
    EXPECT_EQ(Entries[2].Password, "second");
}

// Items in the list can carry parenthesised text after a title, and a title may itself contain a
// parenthesis. "Bank (old)" must still lead to entry 2 and not to "Bank".
TEST_F(MainWindow, ItemsKnowTheirEntryWhenTitlesHoldAParenthesis)
{
    storeEntries({titledEntry("Bank", "plain"), titledEntry("Bank (old)", "old")});
    frmMain &main = openMain();
    select(main, "Bank (old)");
    EXPECT_EQ(main.txtAge->text(), "old");
    boxes.answer(platform::BoxAnswer::Yes);
    QTest::mouseClick(main.Command10, Qt::LeftButton);
    // The delete question is text 199, the full title, then text 200, with single spaces between
    // them.
    EXPECT_EQ(boxes.texts().value(0), LanguageText(199) + " Bank (old) " + LanguageText(200));
    EXPECT_EQ(test::entryTitles(), QStringList{"Bank"});
    EXPECT_EQ(listed(main), QStringList{"Bank"});
    select(main, "Bank");
    EXPECT_EQ(main.txtAge->text(), "plain");
}

TEST_F(MainWindow, SelectingAnItemWithoutTitleBeepsAndKeepsTheShownEntry)
{
    storeEntries({titledEntry("Bank", "pw")});
    frmMain &main = openMain();
    select(main, "Bank");
    // Both items point at entry 1, but row 0 has no text.
    main.lstResults->setItems({{"Bank", 1}, {QString(), 1}});
    ASSERT_EQ(main.lstResults->item(0)->text(), "");
    main.lstResults->setCurrentRow(0);
    // Selecting an item without text beeps once and leaves the shown entry as it was.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(main.txtDetails->text(), "Bank");
}

TEST_F(MainWindow, SearchListsOneItemPerMatchingEntryThenShowAllReturns)
{
    PasswordEntry bank = fullEntry("Bank", "jsmith", "secret1");
    PasswordEntry smith = fullEntry("Smith's shop", "jsmith", "x");
    PasswordEntry mail = fullEntry("Mail", "me", "xyzzy");
    mail.Passphrase = "Long Phrase";
    storeEntries({bank, smith, mail});
    frmMain &main = openMain();
    // Matching ignores case. A match in the title lists the title alone; a match elsewhere appends
    // the matching field in parentheses, e.g. "Bank (jsmith)" for the user name. Each entry is
    // listed once.
    const struct
    {
        QString text;
        QStringList items;
    } cases[] = {
        {"SMITH", {"Bank (jsmith)", "Smith's shop"}},
        {"xyz", {"Mail (Password: xyzzy)"}},
        {"phrase", {"Mail (Passphrase: Long Phrase)"}},
        {"bank.example", {"Bank (URL: https://bank.example)"}},
        {"no such thing", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // mnuRefresh restores the full list first, so each search starts from the same state.
        main.mnuRefresh->trigger();
        main.txtSearch->setText(c.text);
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        EXPECT_EQ(listed(main), c.items);
        EXPECT_EQ(main.Label2->text(), LanguageText(197));
        EXPECT_FALSE(main.Command2->isHidden());
        // While search results are shown, Command2 is visible and the list moves to 1200 twips;
        // Command2 later brings it back to 840.
        EXPECT_EQ(main.lstResults->y(), twips(1200));
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    QTest::mouseClick(main.Command2, Qt::LeftButton);
    EXPECT_EQ(listed(main), QStringList({"Bank", "Mail", "Smith's shop"}));
    EXPECT_EQ(main.Label2->text(), LanguageText(201));
    EXPECT_TRUE(main.Command2->isHidden());
    EXPECT_EQ(main.lstResults->y(), twips(840));

    main.txtSearch->clear();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    // Searching with an empty box shows text 196.
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(196)});
}

// The list a search without hits leaves empty is no reason to refuse the next search: only a
// profile without entries is.
TEST_F(MainWindow, SearchAfterASearchWithoutHitsSearchesTheEntries)
{
    PasswordEntry koeln = fullEntry("Köln", "anna", "pw");
    koeln.Note = "Grüße aus Köln";
    std::vector<PasswordEntry> entries{koeln};
    // Twelve extra entries with other titles, none of which match these searches.
    for (int i = 1; i <= 12; ++i)
        entries.push_back(fullEntry(QString("Entry %1").arg(i), "user", "pw"));
    storeEntries(entries);
    frmMain &main = openMain();
    const struct
    {
        QString text;
        QStringList items;
    } searches[] = {
        {"GRÜSSE", {}}, {"KÖLN", {"Köln"}}, {"nothing", {}}, {"nothing", {}}, {"grüße", {"Köln"}},
    };
    for (const auto &s : searches) {
        SCOPED_TRACE(s.text.toStdString());
        main.txtSearch->setText(s.text);
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        EXPECT_EQ(listed(main), s.items);
        EXPECT_EQ(main.Label2->text(), LanguageText(197));
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
    main.unload();

    storeEntries({});
    frmMain &empty = openMain();
    empty.txtSearch->setText("KÖLN");
    QTest::mouseClick(empty.Command1, Qt::LeftButton);
    // Only a profile with no entries refuses the search, with text 195, and leaves the label at
    // text 201.
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(195)});
    EXPECT_EQ(empty.Label2->text(), LanguageText(201));
}

// A password hit shows what the password box shows: masked while the hide-passwords option masks
// the box, in plain otherwise. The long password's box is never masked, nor its hits.
TEST_F(MainWindow, PasswordHitsAreMaskedWhileThePasswordBoxIs)
{
    PasswordEntry gmail = fullEntry("Gmail", "me", "Zx9!kq#Lm2&p");
    gmail.Passphrase = "Long Phrase";
    storeEntries({gmail});
    const struct
    {
        QString s5;
        QString passwordHit;
    } cases[] = {
        {"1", "Gmail (Password: ************)"},
        {"0", "Gmail (Password: Zx9!kq#Lm2&p)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s5.toStdString());
        setOption("s5", c.s5);
        frmMain &main = openMain();
        for (const auto &[text, item] : {std::pair<QString, QString>{"KQ#", c.passwordHit},
                                         {"phrase", "Gmail (Passphrase: Long Phrase)"}}) {
            main.txtSearch->setText(text);
            QTest::mouseClick(main.Command1, Qt::LeftButton);
            EXPECT_EQ(listed(main), QStringList{item});
        }
        main.unload();
    }
    // The box's masking decides, not a second reading of the option.
    setOption("s5", "0");
    frmMain &main = openMain();
    // With s5 at "0", the box is masked by hand. The hit is masked all the same, so it follows the
    // box and not the option.
    main.txtAge->setEchoMode(QLineEdit::Password);
    main.txtSearch->setText("KQ#");
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    EXPECT_EQ(listed(main), QStringList{"Gmail (Password: ************)"});
}

TEST_F(MainWindow, DeleteAsksFirstAndNamesTheMissingSelectionPerCommand)
{
    storeEntries({fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2")});
    frmMain &main = openMain();
    // With nothing selected, each command reports in its own way: Command10 with text 198, the
    // menu with text 205.
    QTest::mouseClick(main.Command10, Qt::LeftButton);
    main.mnuDelete->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({LanguageText(198), LanguageText(205)}));

    select(main, "Mail");
    // Answering No to the question keeps both entries.
    boxes.answer(platform::BoxAnswer::No);
    main.mnuDelete->trigger();
    EXPECT_EQ(test::entryTitles(), QStringList({"Bank", "Mail"}));

    boxes.answer(platform::BoxAnswer::Yes);
    main.mnuDelete->trigger();
    EXPECT_EQ(test::entryTitles(), QStringList{"Bank"});
    EXPECT_EQ(listed(main), QStringList{"Bank"});
    EXPECT_EQ(main.txtDetails->text(), "");
    EXPECT_EQ(main.txtFullName->text(), "");
    // CurrentEntry still holds the deleted entry's title, while the boxes are already empty.
    EXPECT_EQ(CurrentEntry.EntryTitle, "Mail");
    // The timer tick is called directly so that the lock is applied before the checks.
    main.Timer1_Timer();
    EXPECT_FALSE(main.cmdSaveChanges->isEnabled());
    EXPECT_TRUE(main.txtFullName->isLocked());
    EXPECT_TRUE(main.txtExtra->isLocked());
}

// The first panel counts the entries after a delete as after a load, also when a search lists
// fewer of them.
TEST_F(MainWindow, DeleteShowsTheNumberOfEntriesLeft)
{
    storeEntries(
        {fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2"), fullEntry("Shop", "me", "pw3")});
    frmMain &main = openMain();
    const struct
    {
        // An empty search means the full list is refreshed before the delete.
        QString search; // "" for the full list
        QString item;
        platform::BoxAnswer answer;
        QString panel;
    } deletes[] = {
        {"", "Mail", platform::BoxAnswer::No, "3 " + LanguageText(204)},
        {"shop", "Shop", platform::BoxAnswer::Yes, "2 " + LanguageText(204)},
        {"", "Mail", platform::BoxAnswer::Yes, "1 " + LanguageText(203)},
        {"", "Bank", platform::BoxAnswer::Yes, "0 " + LanguageText(204)},
    };
    for (const auto &d : deletes) {
        SCOPED_TRACE(d.item.toStdString());
        if (d.search.isEmpty()) {
            main.mnuRefresh->trigger();
        } else {
            main.txtSearch->setText(d.search);
            QTest::mouseClick(main.Command1, Qt::LeftButton);
        }
        select(main, d.item);
        boxes.answer(d.answer);
        QTest::mouseClick(main.Command10, Qt::LeftButton);
        EXPECT_EQ(main.StatusPanel1->text(), d.panel);
    }
}

TEST_F(MainWindow, FieldLockFollowsTheTitleBox)
{
    storeEntries({titledEntry("Bank")});
    frmMain &main = openMain();
    // With the title box empty, a tick disables Save and locks the boxes.
    main.Timer1_Timer();
    EXPECT_FALSE(main.cmdSaveChanges->isEnabled());
    EXPECT_TRUE(main.txtAge->isLocked());
    EXPECT_TRUE(main.txtDetails->isLocked());
    select(main, "Bank");
    main.Timer1_Timer();
    EXPECT_TRUE(main.cmdSaveChanges->isEnabled());
    for (EditBox *box : std::initializer_list<EditBox *>{main.txtFullName, main.txtPhone, main.txtAge,
                                                         main.txtAddress, main.txtInterests, main.txtExtra})
        EXPECT_FALSE(box->isLocked());
    // After a select and a tick, Save is enabled and the other boxes are unlocked, but txtDetails
    // stays locked and its title appears in StatusPanel4.
    EXPECT_TRUE(main.txtDetails->isLocked());
    EXPECT_EQ(main.StatusPanel4->text(), "Bank");
    // The timer runs by itself.
    main.txtDetails->setBoxText(QString());
    // 250 ms lets the real timer fire on its own, with no direct call.
    QTest::qWait(250);
    EXPECT_FALSE(main.cmdSaveChanges->isEnabled());
}

TEST_F(MainWindow, EditCommandsActOnTheBoxClickedLast)
{
    storeEntries({fullEntry("Bank", "jsmith", "pw1"), fullEntry("Mail", "me", "pw2")});
    frmMain &main = openMain();
    main.show();
    QApplication::setActiveWindow(main.window());
    select(main, "Bank");
    main.Timer1_Timer();

    // Nothing clicked yet: the commands do nothing.
    main.cmdCopy->trigger();
    QTest::mouseClick(main.Command14, Qt::LeftButton);
    EXPECT_EQ(platform::clipboardText(), "before");
    EXPECT_EQ(main.Label4->text(), "Label4");

    QTest::mouseClick(main.txtFullName, Qt::LeftButton);
    // Label4 holds the name of the box clicked last, which is the target of the edit commands.
    EXPECT_EQ(main.Label4->text(), "txtFullName");
    // Tabbing on does not change the target.
    QTest::keyClick(main.txtFullName, Qt::Key_Tab);
    EXPECT_EQ(main.Label4->text(), "txtFullName");

    main.txtFullName->setSelection(0, 2);
    // Command13 copies the whole box, "jsmith", although only two characters are selected.
    QTest::mouseClick(main.Command13, Qt::LeftButton);
    EXPECT_EQ(platform::clipboardText(), "jsmith");
    main.txtFullName->setSelection(0, 2);
    // Command14 cuts just the selection: "js" goes to the clipboard and the box keeps "mith".
    QTest::mouseClick(main.Command14, Qt::LeftButton);
    EXPECT_EQ(main.txtFullName->text(), "mith");
    EXPECT_EQ(platform::clipboardText(), "js");
    main.mnuUndo->trigger();
    EXPECT_EQ(main.txtFullName->text(), "jsmith");
    QTest::mouseClick(main.Command17, Qt::LeftButton);
    EXPECT_EQ(main.txtFullName->text(), "mith");
    main.txtFullName->setCursorPosition(4);
    // The paste inserts the clipboard's "js" at position 4, the end of "mith".
    main.cmdPaste->trigger();
    EXPECT_EQ(main.txtFullName->text(), "mithjs");

    // The target is the box, not the value: another entry's user name is copied now.
    select(main, "Mail");
    // The target is txtFullName, so after Mail is selected, the copy takes that box's new value,
    // "me".
    main.cmdCopy->trigger();
    EXPECT_EQ(platform::clipboardText(), "me");

    main.cmdClearClip->trigger();
    EXPECT_EQ(platform::clipboardText(), "");
}

TEST_F(MainWindow, CopyIconsCopyTheirBoxAndMinimiseWhenAsked)
{
    storeEntries({fullEntry("Bank", "jsmith", "pw1")});
    frmMain &main = openMain();
    main.show();
    select(main, "Bank");
    // Label4 names another box; the copy icons must ignore it and leave it unchanged.
    main.Label4->setText("txtExtra");
    const struct
    {
        ClickImage *icon;
        QString copied;
    } cases[] = {{main.Image1, "jsmith"},
                 {main.Image2, ""},
                 {main.Image3, "https://bank.example"},
                 {main.Image4, "pw1"}};
    for (const auto &c : cases) {
        platform::setClipboardText("before");
        QTest::mouseClick(c.icon, Qt::LeftButton);
        EXPECT_EQ(platform::clipboardText(), c.copied);
        EXPECT_FALSE(main.window()->isMinimized());
    }
    EXPECT_EQ(main.Label4->text(), "txtExtra");

    // With s4 set to "1", a copy icon also minimises the window.
    setOption("s4", "1");
    QTest::mouseClick(main.Image2, Qt::LeftButton);
    EXPECT_TRUE(main.window()->isMinimized());
}

TEST_F(MainWindow, LayoutFollowsTheClientAreaAndListMode)
{
    storeEntries({titledEntry("Bank")});
    frmMain &main = openMain();
    QWidget *w = main.window();
    QWidget *client = static_cast<QMainWindow *>(w)->centralWidget();
    // It opens with the client area of the minimum outer size, already laid out for it.
    EXPECT_EQ(client->size(), twipsSize(MainWindowMinClientWidth, MainWindowMinClientHeight));
    main.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(client->size(), twipsSize(MainWindowMinClientWidth, MainWindowMinClientHeight));
    const auto places = [&] {
        std::vector<QRect> out;
        for (QWidget *control :
             {static_cast<QWidget *>(main.lstResults), static_cast<QWidget *>(main.txtExtra),
              static_cast<QWidget *>(main.cmdSaveChanges), static_cast<QWidget *>(main.Image5)})
            out.push_back(control->geometry());
        return out;
    };
    const std::vector<QRect> opened = places();
    // Controls are placed from the outer size: Save sits 1400 twips left of the right edge and
    // 1600 above the bottom, and the list is 2100 twips shorter than the window.
    EXPECT_EQ(main.cmdSaveChanges->pos(),
              QPoint(twips(MainWindowMinWidth - 1400), twips(MainWindowMinHeight - 1600)));
    EXPECT_EQ(main.lstResults->height(), twips(MainWindowMinHeight - 2100));
    // Minimised and restored, the same client area gives the same places.
    w->showMinimized();
    QCoreApplication::processEvents();
    w->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), opened);

    // A client area of 10380 x 7185 twips stands for an outer size of 10500 x 8250.
    w->resize(w->size() + twipsSize(10380, 7185) - client->size());
    QCoreApplication::processEvents();
    ASSERT_EQ(client->size(), twipsSize(10380, 7185));
    // With an outer size of 10500 x 8250 twips, txtFullName is 10500 - 4750 = 5750 twips wide and
    // the list is 8250 - 2100 = 6150 twips high.
    EXPECT_EQ(main.txtFullName->width(), twips(10500 - 4750));
    EXPECT_EQ(main.lstResults->height(), twips(8250 - 2100));
    EXPECT_EQ(main.cmdSaveChanges->pos(), QPoint(twips(10500 - 1400), twips(8250 - 1600)));
    main.txtSearch->setText("bank");
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    // In search mode the list loses another 250 twips of height: 8250 - 2350 = 5900.
    EXPECT_EQ(main.lstResults->height(), twips(8250 - 2350));
    // Smaller than the minimum springs back.
    w->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(client->size(), twipsSize(MainWindowMinClientWidth, MainWindowMinClientHeight));
}

} // namespace
} // namespace kf
