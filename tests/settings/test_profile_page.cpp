// Settings window, profile page: delete cases, switch, set default, commands without a selection
#include "BlockedFile.h"
#include "SettingsFixture.h"
#include "mainwindow/frmContainer.h"
#include "storage/EntryFile.h"

#include <QTest>

namespace kf {
namespace {

using Kind = platform::BoxKind;
using Answer = platform::BoxAnswer;

// Adds nothing to SettingsTest; it only gives these tests their own suite name and uses that
// fixture's helpers and its recorded boxes and process starts.
class ProfilePage : public test::SettingsTest
{
};

// Each case logs in as one profile with some default, selects a profile, answers Yes to any
// question and calls Delete. It then checks the box, the folder, users.txt, config.txt and whether
// the process restarted.
TEST_F(ProfilePage, DeleteCases)
{
    const QString admin = AdminProfile;
    struct Case
    {
        const char *what;
        QString current, defaultName, selected;
        Kind box;
        QString boxText;
        bool gone;  // folder and list line removed
        bool reset; // default and current are Administrator afterwards
        // True when the delete ends the process and records exactly one start, with /restart as
        // its only argument.
        bool restart;
    };
    // Box 295 followed by the selected name and a question mark; every case that reaches the
    // question selects Jan.
    const QString ask = LanguageText(295) + " Jan?";
    // Example: in "one's own", Jan is logged in and deletes Jan, so the folder and line go,
    // default and current fall back to Administrator, and the process restarts. In "a third
    // profile", Ola may not delete Jan, so box 296 appears and nothing changes.
    const Case cases[] = {
        {"Administrator itself", admin, admin, admin, Kind::Error, LanguageText(294), false, false, false},
        {"another, not the default", admin, "Ola", "Jan", Kind::Question, ask, true, false, false},
        {"another, the default", admin, "Jan", "Jan", Kind::Question, ask, true, true, false},
        {"a third profile", "Ola", "Jan", "Jan", Kind::Error, LanguageText(296), false, false, false},
        {"one's own", "Jan", "Ola", "Jan", Kind::Question, ask, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases may have removed Jan, so every case clears the forms, boxes and starts and
        // makes both profiles and the list again.
        Forms::resetForTests();
        boxes.clear();
        starts.clear();
        for (const QString name : {"Jan", "Ola"})
            makeProfile(name);
        listProfiles({admin, "Jan", "Ola"});
        // config.txt names current and default before the window opens, so the page shows them
        // from its load.
        logInAs(c.current, c.defaultName);
        frmSettings &s = openSettings();
        select(s, c.selected);
        // The answer is set before the click; cases that refuse at once show only their error box,
        // so the count stays at one.
        boxes.answer(Answer::Yes);
        // Command3_Click is called directly, and endsTheProcess reports whether it ended the
        // process.
        const bool ended = endsTheProcess([&] { s.Command3_Click(); });

        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].kind, c.box);
        EXPECT_EQ(boxes.boxes()[0].text, c.boxText);
        EXPECT_EQ(folderExists(c.selected), !c.gone);
        // Only Jan's line can go; Ola's stays in every case.
        const QStringList expected = c.gone ? QStringList{admin, "Ola"} : QStringList{admin, "Jan", "Ola"};
        EXPECT_EQ(listed(s), expected);
        // users.txt holds one name per line in Latin-1, each ending in CRLF, the last one too.
        EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), (expected.join("\r\n") + "\r\n").toLatin1());
        EXPECT_EQ(ReadConfigValue("default"), c.reset ? admin : c.defaultName);
        EXPECT_EQ(ReadConfigValue("current"), c.reset ? admin : c.current);
        EXPECT_EQ(ended, c.restart);
        EXPECT_EQ(starts.size(), c.restart ? 1u : 0u);
        if (c.restart) {
            EXPECT_EQ(starts[0].arguments, QStringList{"/restart"});
        }
        // The labels keep what they showed; nothing is selected after a removal.
        EXPECT_EQ(s.Label10->text(), c.selected);
        EXPECT_EQ(s.Label14->text(), c.defaultName);
        if (c.gone) {
            EXPECT_TRUE(s.lstData->selectedItems().isEmpty());
        }
    }
}

// A folder that keeps its marker stays a profile: its line stays too, and nothing else changes.
// Once the marker is gone the folder is no profile, so its line goes even when the rest stays.
TEST_F(ProfilePage, DeletesThatCannotRemoveTheFolderSayWhy)
{
    const QString admin = AdminProfile;
    struct Case
    {
        const char *what;
        QString current;
        const char *locked; // what cannot be changed: the folder itself or one of its files
        bool lineGoes;
    };
    // An empty `locked` locks the folder Jan/ itself, so nothing in it can be removed and
    // dummy.dat stays. "list.dat" locks only that file, so dummy.dat can go while list.dat stays.
    const Case cases[] = {
        {"the marker stays, Administrator deletes", admin, "", false},
        {"the marker stays, one's own", "Jan", "", false},
        {"the rest stays, Administrator deletes", admin, "list.dat", true},
        {"the rest stays, one's own", "Jan", "list.dat", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        starts.clear();
        makeProfile("Jan", "pw");
        test::writeAll(DataFolder() + "Jan/list.dat", "entries");
        listProfiles({admin, "Jan"});
        logInAs(c.current, "Jan");
        frmSettings &s = openSettings();
        select(s, "Jan");
        boxes.answer(Answer::Yes);
        bool ended = false;
        {
            // The lock lives only for this block. It is lifted before the checks and before the
            // folder is cleaned up at the end of the case, and that cleanup would fail while it
            // held.
            const test::ImmutableFlag lock(DataFolder() + "Jan/" + c.locked);
            if (!lock.isSet())
                GTEST_SKIP() << "this file system cannot make a file immutable here";
            ended = endsTheProcess([&] { s.Command3_Click(); });
        }

        // The first box is the Yes-answered question; the second is error 342 with the system's
        // reason.
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[1].kind, Kind::Error);
        EXPECT_EQ(boxes.boxes()[1].text, LanguageText(342) + "\r\nError #70: Permission denied");
        EXPECT_EQ(test::readAll(DataFolder() + "Jan/list.dat"), "entries");
        EXPECT_EQ(QFileInfo::exists(DataFolder() + "Jan/dummy.dat"), !c.lineGoes);
        QStringList expected{admin};
        if (!c.lineGoes)
            expected += "Jan";
        EXPECT_EQ(listed(s), expected);
        EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), (expected.join("\r\n") + "\r\n").toLatin1());
        // Jan was the default: only a profile that went resets it.
        EXPECT_EQ(ReadConfigValue("default"), c.lineGoes ? admin : QString("Jan"));
        EXPECT_EQ(ReadConfigValue("current"), c.lineGoes ? admin : c.current);
        // Only a delete of one's own profile that took its line ends the process.
        EXPECT_EQ(ended, c.lineGoes && c.current == "Jan");
        EXPECT_EQ(starts.size(), ended ? 1u : 0u);
        // Removes what the lock kept, so that the next case's makeProfile starts with no folder.
        ASSERT_TRUE(DeleteFolderTree(DataFolder() + "Jan"));
    }
}

// A profile list that cannot be written is reported as the main window reports its entries:
// Delete goes on without it; OK stops with the settings window open and the main window as it
// was, not reloaded.
TEST_F(ProfilePage, ListWritesThatFailSayWhy)
{
    const QString admin = AdminProfile;
    const QString failed = LanguageText(194) + "\r\nError #75: Path/File access error";
    const struct
    {
        const char *what;
        // The button is reached through a pointer to member, so both cases click through the same
        // code as s.*c.button.
        QPointer<QPushButton> frmSettings::*button;
        // The texts the boxes must show, in order.
        QStringList boxes;
        QStringList listed;
    } cases[] = {
        {"Delete", &frmSettings::Command3, {LanguageText(295) + " Jan?", failed}, {admin}},
        {"OK", &frmSettings::Command13, {failed}, {admin, "Jan"}},
    };
    const QString list = DataFolder() + "users.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        makeProfile("Jan");
        listProfiles({admin, "Jan"});
        frmMain &main = showMainWithOneEntry();
        QWidget *mainBefore = main.window();
        frmSettings &s = openSettings();
        s.TabStrip1->setCurrentIndex(2);
        select(s, "Jan");
        // For the life of `blocked`, a folder stands where users.txt was, so every write of the
        // list fails with error 75.
        const test::BlockedFile blocked(list, test::BlockedFile::How::FolderInPlace);
        ASSERT_TRUE(blocked.isSet());
        boxes.answer(Answer::Yes);
        QTest::mouseClick(s.*c.button, Qt::LeftButton);

        ASSERT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(boxes.boxes().back().kind, Kind::Error);
        // Delete still drops Jan from the page; OK leaves both names shown.
        EXPECT_EQ(listed(s), c.listed);
        EXPECT_TRUE(s.isLoaded());
        EXPECT_TRUE(s.window()->isVisible());
        // Runs pending deferred deletions first, so a main window scheduled for deletion would
        // already be gone; the same window pointer then shows it was kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main.isLoaded());
        EXPECT_EQ(main.window(), mainBefore);
        EXPECT_TRUE(QFileInfo(list).isDir());
    }
}

TEST_F(ProfilePage, NoAnswersNoSelectionAndEmptyLinesNeverRemoveAFolder)
{
    makeProfile("Jan");
    ASSERT_TRUE(CreateFolderPath(DataFolder() + "Linked"));
    // An empty line and a line whose folder has no marker.
    test::writeAll(DataFolder() + "users.txt", "Administrator\r\n\r\nJan\r\nLinked\r\n");
    frmSettings &s = openSettings();
    // The empty line is kept as its own item.
    ASSERT_EQ(listed(s), (QStringList{AdminProfile, "", "Jan", "Linked"}));

    select(s, "Jan");
    // Answered No: the folder and all four lines stay.
    boxes.answer(Answer::No);
    s.Command3_Click();
    EXPECT_TRUE(folderExists("Jan"));
    EXPECT_EQ(listed(s).size(), 4);

    // Both lines go from the list once answered Yes. Linked has no marker, so its folder stays;
    // the empty name must not make the data folder itself or users.txt go.
    for (const QString line : {"", "Linked"}) {
        select(s, line);
        boxes.answer(Answer::Yes);
        s.Command3_Click();
        EXPECT_EQ(boxes.boxes().back().text, LanguageText(295) + " " + line + "?");
    }
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(DataFolder() + "users.txt").isFile());
    EXPECT_TRUE(folderExists("Linked"));
    EXPECT_EQ(listed(s), (QStringList{AdminProfile, "Jan"}));
    EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), "Administrator\r\nJan\r\n");

    // With nothing selected no command does anything.
    boxes.clear();
    // Removals leave no selection, so every command below runs without one.
    ASSERT_TRUE(s.lstData->selectedItems().isEmpty());
    s.Command3_Click();
    // Switch without a selection must not end the process.
    EXPECT_FALSE(endsTheProcess([&] { s.Command4_Click(); }));
    for (QPushButton *command : {s.Command10.data(), s.Command11.data(), s.Command12.data()})
        QTest::mouseClick(command, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(ReadConfigValue("default"), AdminProfile);
    EXPECT_TRUE(starts.empty());
}

TEST_F(ProfilePage, SwitchSavesEntriesOptionsAndConfigBeforeTheRestart)
{
    makeProfile("Jan");
    listProfiles({AdminProfile, "Jan"});
    showMainWithOneEntry();
    // Typed since the last save.
    Entries[1].Password = "typed";
    // Puts s4 at 0 on disk; the Check4 click must reach the file as 1 only after a Yes.
    WriteIniValue("setts", "s4", "0", DataFolder() + "Administrator/cfg.txt");

    frmSettings &s = openSettings();
    select(s, "Jan");
    QTest::mouseClick(s.Check4, Qt::LeftButton);

    // No: nothing is written.
    boxes.answer(Answer::No);
    // Answered No: box 297 asks, and config.txt and cfg.txt keep their old values.
    EXPECT_FALSE(endsTheProcess([&] { s.Command4_Click(); }));
    EXPECT_EQ(boxes.boxes().back().kind, Kind::Confirmation);
    EXPECT_EQ(boxes.boxes().back().text, LanguageText(297));
    EXPECT_EQ(ReadConfigValue("current"), AdminProfile);
    EXPECT_EQ(ReadIniValue("setts", "s4", DataFolder() + "Administrator/cfg.txt"), "0");

    boxes.answer(Answer::Yes);
    // Answered Yes: one restart of orv_kfold with /restart, with `current` and `switch` both
    // naming Jan when it starts.
    EXPECT_TRUE(endsTheProcess([&] { s.Command4_Click(); }));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, env.programFolder() + "/orv_kfold");
    EXPECT_EQ(starts[0].arguments, QStringList{"/restart"});
    EXPECT_EQ(starts[0].current, "Jan");
    EXPECT_EQ(starts[0].switchTo, "Jan");
    EXPECT_EQ(ReadIniValue("setts", "s4", DataFolder() + "Administrator/cfg.txt"), "1");
    // Options and entries go to Administrator, the profile they were read from; nothing is created
    // for Jan.
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + "Jan/cfg.txt"));
    // The entries went to the profile they were read from.
    Entries.clear();
    // Reads list.dat back from disk to show the typed password was saved.
    ASSERT_TRUE(LoadEntryFile(DataFolder() + "Administrator/list.dat"));
    EXPECT_EQ(Entries[1].Password, "typed");
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + "Jan/list.dat"));
}

// A switch restarts only when the entries are saved and `current` and `switch` both name the new
// profile; otherwise the box says why and the settings window stays.
TEST_F(ProfilePage, ASwitchThatCannotWriteDoesNotRestart)
{
    using How = test::BlockedFile::How;
    const struct
    {
        const char *what;
        const char *blocked;
        How block;
        QString box;
    } cases[] = {
        {"the entries, a folder in place of list.dat", "Administrator/list.dat", How::FolderInPlace,
         LanguageText(194) + "\r\nError #75: Path/File access error"},
        {"a folder in place of config.txt", "config.txt", How::FolderInPlace,
         LanguageText(345) + "\r\nError #75: Path/File access error"},
        {"config.txt locked", "config.txt", How::Immutable,
         LanguageText(345) + "\r\nError #70: Permission denied"},
    };
    makeProfile("Jan");
    listProfiles({AdminProfile, "Jan"});
    // Restored at the start of every case, since a folder in place of config.txt leaves no file
    // behind.
    const QByteArray config = test::readAll(ConfigFilePath());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        test::writeAll(ConfigFilePath(), config);
        // Saves one entry and loads the main window through frmContainer, so the switch has
        // entries to save.
        Entries.assign({test::titledEntry("Mail")});
        ASSERT_FALSE(SaveEntryFile().isError());
        Entries.clear();
        Forms::get<frmContainer>().load();
        ASSERT_TRUE(Forms::get<frmMain>().entriesLoaded());
        // The main window's load has emptied `switch`.
        const QByteArray before = test::readAll(ConfigFilePath());
        frmSettings &s = openSettings();
        select(s, "Jan");
        boxes.answer(Answer::Yes);
        bool ended = false;
        {
            // The block is lifted before the checks, so they read the files as they are.
            const test::BlockedFile blocked(DataFolder() + c.blocked, c.block);
            if (!blocked.isSet())
                GTEST_SKIP() << "this file system cannot make a file immutable here";
            ended = endsTheProcess([&] { s.Command4_Click(); });
        }
        EXPECT_FALSE(ended);
        EXPECT_TRUE(starts.empty());
        // The Yes-answered question, then the error naming what could not be written.
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[1].kind, Kind::Error);
        EXPECT_EQ(boxes.boxes()[1].text, c.box);
        EXPECT_TRUE(s.isLoaded());
        EXPECT_TRUE(s.window()->isVisible());
        // Nothing reached config.txt (a folder in its place leaves none).
        const bool configGone = c.block == How::FolderInPlace && QString(c.blocked) == "config.txt";
        EXPECT_EQ(test::readAll(ConfigFilePath()), configGone ? QByteArray() : before);
    }
}

// The default is reported and shown only once config.txt names it; otherwise box 194 says why and
// the page and the file still name the old default.
TEST_F(ProfilePage, SetDefaultReportsOnlyADefaultWrittenToConfig)
{
    using How = test::BlockedFile::How;
    const struct
    {
        const char *what;
        std::optional<How> block;
        QString box; // the error box; empty: the write lands
    } cases[] = {
        {"config.txt writable", std::nullopt, {}},
        {"a folder in place of config.txt", How::FolderInPlace,
         LanguageText(194) + "\r\nError #75: Path/File access error"},
        {"config.txt locked", How::Immutable, LanguageText(194) + "\r\nError #70: Permission denied"},
    };
    makeProfile("Jan");
    listProfiles({AdminProfile, "Jan"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        logInAs(AdminProfile, AdminProfile);
        frmSettings &s = openSettings();
        select(s, "Jan");
        {
            // Empty in the writable case, so all three cases run the same block.
            std::optional<test::BlockedFile> blocked;
            if (c.block) {
                blocked.emplace(ConfigFilePath(), *c.block);
                if (!blocked->isSet())
                    GTEST_SKIP() << "this file system cannot make a file immutable here";
            }
            // Set default for the selected Jan.
            QTest::mouseClick(s.Command10, Qt::LeftButton);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            if (c.box.isEmpty()) {
                EXPECT_EQ(boxes.boxes()[0].kind, Kind::Information);
                // Success text: box 291, the name in single quotes, then box 292.
                EXPECT_EQ(boxes.boxes()[0].text, LanguageText(291) + " 'Jan' " + LanguageText(292));
            } else {
                EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
                EXPECT_EQ(boxes.boxes()[0].text, c.box);
            }
        }
        // The page shows Jan only when the write landed; otherwise it keeps Administrator.
        const QString expected = c.box.isEmpty() ? QString("Jan") : AdminProfile;
        EXPECT_EQ(s.Label14->text(), expected);
        // A folder in place of the file leaves no file behind.
        if (c.block != How::FolderInPlace) {
            EXPECT_EQ(ReadConfigValue("default"), expected);
        }
    }
}

// Deleting the default profile resets `default` and `current` in one rewrite; when that fails,
// box 194 says why, config.txt keeps both, and the rest of the delete goes on as it did.
TEST_F(ProfilePage, ADeleteThatCannotResetTheDefaultSaysWhy)
{
    using How = test::BlockedFile::How;
    const QString admin = AdminProfile;
    const struct
    {
        const char *what;
        QString current;
        How block;
        QString box;
    } cases[] = {
        {"Administrator deletes, a folder in place", admin, How::FolderInPlace,
         LanguageText(194) + "\r\nError #75: Path/File access error"},
        {"Administrator deletes, locked", admin, How::Immutable,
         LanguageText(194) + "\r\nError #70: Permission denied"},
        {"one's own, locked", "Jan", How::Immutable, LanguageText(194) + "\r\nError #70: Permission denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        starts.clear();
        makeProfile("Jan");
        listProfiles({admin, "Jan"});
        logInAs(c.current, "Jan");
        // Snapshot taken after logInAs, so it names Jan as the default and the case's current
        // profile.
        const QByteArray config = test::readAll(ConfigFilePath());
        frmSettings &s = openSettings();
        select(s, "Jan");
        boxes.answer(Answer::Yes);
        bool ended = false;
        {
            const test::BlockedFile blocked(ConfigFilePath(), c.block);
            if (!blocked.isSet())
                GTEST_SKIP() << "this file system cannot make a file immutable here";
            ended = endsTheProcess([&] { s.Command3_Click(); });
        }
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[1].kind, Kind::Error);
        EXPECT_EQ(boxes.boxes()[1].text, c.box);
        // Only a locked file can still be read; a folder in its place leaves none.
        if (c.block == How::Immutable) {
            EXPECT_EQ(test::readAll(ConfigFilePath()), config);
        }
        // What the delete did around the failed write stays done.
        EXPECT_FALSE(folderExists("Jan"));
        EXPECT_EQ(listed(s), QStringList{admin});
        EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), "Administrator\r\n");
        // Deleting one's own profile still restarts even though the reset of config.txt failed.
        EXPECT_EQ(ended, c.current == "Jan");
        EXPECT_EQ(starts.size(), ended ? 1u : 0u);
        // Puts config.txt back, since a folder in its place left none for the next case.
        test::writeAll(ConfigFilePath(), config);
    }
}

} // namespace
} // namespace kf
