// Settings window: load, options through cfg.txt, the language, OK, Cancel and the close box
#include "SettingsFixture.h"
#include "mainwindow/frmContainer.h"
#include "storage/EntryFile.h"

#include <QDir>
#include <QTest>

namespace kf {
namespace {

using test::writeAll;
using Kind = platform::BoxKind;

// The helpers read and write keys in the "setts" section of the current profile's cfg.txt.
class SettingsWindow : public test::SettingsTest
{
protected:
    QString option(const QString &key) const
    {
        return ReadIniValue("setts", key, DataFolder() + CurrentProfile() + "/cfg.txt");
    }
    void setOption(const QString &key, const QString &value) const
    {
        WriteIniValue("setts", key, value, DataFolder() + CurrentProfile() + "/cfg.txt");
    }
    // The order Check1 to Check5 matches the keys s1 to s5 used below.
    static std::vector<Qt::CheckState> states(const frmSettings &s)
    {
        return {s.Check1->checkState(), s.Check2->checkState(), s.Check3->checkState(),
                s.Check4->checkState(), s.Check5->checkState()};
    }
};

// The title is checked as a fixed text, while the tab, frame and button captions come from
// LanguageText. Label11 shows the current profile and Label14 shows the second name given to
// logInAs. Label1 joins heading 305, a space and the time read from the profile's time.txt.
TEST_F(SettingsWindow, LoadShowsCaptionsProfilesAndTheLastUse)
{
    makeProfile("Jan");
    makeProfile("Janek");
    listProfiles({AdminProfile, "Jan", "Janek"});
    logInAs("Jan", AdminProfile);
    WriteIniValue("settings", "time", "10:00:00 01.02.2024", DataFolder() + "Jan/time.txt");

    frmSettings &s = openSettings();
    ASSERT_TRUE(s.isLoaded());
    EXPECT_EQ(s.window()->windowTitle(), "Ustawienia...");
    EXPECT_EQ(s.TabStrip1->tabText(2), LanguageText(309));
    EXPECT_EQ(s.Frame6->title(), LanguageText(309));
    EXPECT_EQ(s.Command13->text(), "&OK");
    EXPECT_EQ(s.Command14->text(), LanguageText(147));
    EXPECT_EQ(s.TabStrip1->currentIndex(), 0);
    EXPECT_EQ(s.optLang->currentText(), "English");
    EXPECT_EQ(listed(s), (QStringList{AdminProfile, "Jan", "Janek"}));
    EXPECT_EQ(s.Label11->text(), "Jan");
    EXPECT_EQ(s.Label14->text(), AdminProfile);
    // The equal item is selected, not the last one containing the name.
    EXPECT_EQ(s.Label10->text(), "Jan");
    EXPECT_EQ(s.Label1->text(), LanguageText(305) + " 10:00:00 01.02.2024");

    // A profile never used shows the heading and a blank; a name is never markup.
    select(s, "Janek");
    EXPECT_EQ(s.Label1->text(), LanguageText(305) + " ");
    EXPECT_EQ(s.Label10->textFormat(), Qt::PlainText);
}

// The drive list comes from KEYFOLD_DRIVES. It is unset right after the window opens so that later
// tests do not see the folder. The page sits in Frame5, takes the first drive and shows the status
// for a drive without a copy: Install is enabled and Uninstall is disabled.
TEST_F(SettingsWindow, LoadFillsTheRemovableDrivesPageWithItsFirstDrive)
{
    const QString stick = env.root() + "/stick";
    QDir().mkpath(stick);
    qputenv("KEYFOLD_DRIVES", stick.toLocal8Bit());
    frmSettings &s = openSettings();
    qunsetenv("KEYFOLD_DRIVES");
    ASSERT_TRUE(s.usbPage);
    EXPECT_EQ(s.usbPage->parentWidget(), s.Frame5.data());
    EXPECT_EQ(s.usbPage->currentDrive(), stick);
    EXPECT_EQ(s.usbPage->Label5->text(), LanguageText(302));
    EXPECT_TRUE(s.usbPage->Command5->isEnabled());
    EXPECT_FALSE(s.usbPage->Command9->isEnabled());
    EXPECT_EQ(s.usbPage->Command5->text(), LanguageText(330));
}

TEST_F(SettingsWindow, CurrentProfileMissingFromTheListSelectsNothing)
{
    listProfiles({AdminProfile, "Ola"});
    logInAs("Jan", AdminProfile);
    SetRegistryValue(AppTitle, RegistrySettings, "curLang", "Klingon");
    frmSettings &s = openSettings();
    EXPECT_TRUE(s.lstData->selectedItems().isEmpty());
    EXPECT_EQ(s.Label10->text(), "???");
    EXPECT_EQ(s.optLang->currentIndex(), -1);
}

// The case covers s1 grey, s5 unparseable and s4 absent, and the last two both show as cleared.
// "true" in lower case leaves Check14 clear, while "True" ticks it. Saving writes every key, so s4
// and s5 become "0". The untouched grey s1 stays "2", and the clicked s3 becomes "1".
TEST_F(SettingsWindow, OptionBoxesRoundTripThroughCfgTxt)
{
    setOption("s1", "2");
    setOption("s2", "1");
    setOption("s3", "0");
    setOption("s5", "x");
    WriteConfigValue("temp_changeable", "true");
    frmSettings &s = openSettings();
    EXPECT_EQ(states(s), (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked,
                                                      Qt::Unchecked, Qt::Unchecked}));
    EXPECT_FALSE(s.Check14->isChecked());

    QTest::mouseClick(s.Check3, Qt::LeftButton);
    s.SaveSettings();
    const QStringList stored = {option("s1"), option("s2"), option("s3"), option("s4"), option("s5")};
    EXPECT_EQ(stored, (QStringList{"2", "1", "1", "0", "0"}));
    EXPECT_EQ(ReadConfigValue("temp_changeable"), "False");

    s.unload();
    WriteConfigValue("temp_changeable", "True");
    frmSettings &again = openSettings();
    EXPECT_EQ(states(again), (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Checked,
                                                          Qt::Unchecked, Qt::Unchecked}));
    EXPECT_TRUE(again.Check14->isChecked());
}

// The handler reads the registry while the box is shown. That proves box 306 comes before the new
// language is stored. The Cancel caption keeps its old text after the save.
TEST_F(SettingsWindow, LanguageSaveShowsItsBoxBeforeStoring)
{
    frmSettings &s = openSettings();
    QString storedWhenShown;
    platform::setMessageBoxHandler([&](Kind kind, const QString &text, const QString &) {
        EXPECT_EQ(kind, Kind::Plain);
        EXPECT_EQ(text, LanguageText(306));
        storedWhenShown = RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, "curLang"));
        return platform::BoxAnswer::Ok;
    });
    s.optLang->setCurrentText("Polish");
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    EXPECT_EQ(storedWhenShown, "English");
    EXPECT_EQ(RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, "curLang")), "Polish");
    EXPECT_EQ(s.Command14->text(), LanguageText(147));

    // Nothing chosen stores the empty value.
    s.optLang->setCurrentIndex(-1);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    EXPECT_EQ(RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, "curLang")), "");
}

// The cases run in order, so s1 is still "0" when OK runs. Each case ticks Check1 before closing.
// Only OK stores "1" and replaces the main window with a new one.
TEST_F(SettingsWindow, OkStoresAndReloadsTheMainWindowCancelAndCloseStoreNothing)
{
    frmMain &main = showMainWithOneEntry();
    setOption("s1", "0");

    struct Case
    {
        const char *how;
        std::function<void(frmSettings &)> close;
        QString s1;
        bool mainReloaded;
    };
    const Case cases[] = {
        {"close box", [](frmSettings &s) { s.window()->close(); }, "0", false},
        {"Cancel", [](frmSettings &s) { QTest::mouseClick(s.Command14, Qt::LeftButton); }, "0", false},
        {"OK", [](frmSettings &s) { QTest::mouseClick(s.Command13, Qt::LeftButton); }, "1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Read again on every pass, because OK replaces the main window.
        QWidget *mainBefore = main.window();
        frmSettings &s = openSettings();
        EXPECT_EQ(s.window()->parentWidget(), mainBefore);
        QTest::mouseClick(s.Check1, Qt::LeftButton);
        c.close(s);
        EXPECT_FALSE(s.isLoaded());
        EXPECT_EQ(option("s1"), c.s1);
        // Posted deferred deletions are run first, so the main window is checked after any pending
        // deleteLater has taken effect.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main.isLoaded());
        EXPECT_EQ(main.window() != mainBefore, c.mainReloaded);
        EXPECT_TRUE(main.window()->isVisible());
    }
    // Opening and closing the settings window leaves the profile list as it was.
    EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), "Administrator\r\n");
    // The unload of OK saved the time of the last use.
    EXPECT_NE(ReadIniValue("settings", "time", DataFolder() + "Administrator/time.txt"), "");
}

// Entries that cannot be written keep both windows as they are: OK says why and neither closes
// nor reloads the main window from the file, which would drop them. The options are written.
TEST_F(SettingsWindow, OkKeepsBothWindowsWhenTheEntriesCannotBeSaved)
{
    frmMain &main = showMainWithOneEntry();
    setOption("s1", "0");
    // A folder where the file was: it cannot be replaced, so an entry added now is only in memory.
    const QString path = DataFolder() + "Administrator/list.dat";
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    // The entry exists only in memory, because list.dat is now a folder.
    AddEntry(Entries, test::titledEntry("Shop"), -1);
    main.FillEntryList();

    frmSettings &s = openSettings();
    QTest::mouseClick(s.Check1, Qt::LeftButton);
    QWidget *mainBefore = main.window();
    boxes.clear();
    QTest::mouseClick(s.Command13, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
    // The error text is message 194 followed by CRLF and "Error #" with the error details.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(LanguageText(194) + "\r\nError #"))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(s.isLoaded());
    EXPECT_TRUE(s.window()->isVisible());
    EXPECT_EQ(main.window(), mainBefore);
    EXPECT_EQ(test::entryTitles(), (QStringList{"Mail", "Shop"}));
    EXPECT_EQ(main.lstResults->count(), 2);
    // The options are stored even though the entries failed.
    EXPECT_EQ(option("s1"), "1");

    // Once the file can be written, OK saves the entries and reloads them.
    ASSERT_TRUE(QDir(path).removeRecursively());
    boxes.clear();
    QTest::mouseClick(s.Command13, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(s.isLoaded());
    ASSERT_TRUE(main.isLoaded());
    EXPECT_NE(main.window(), mainBefore);
    EXPECT_EQ(test::entryTitles(), (QStringList{"Mail", "Shop"}));
}

// The window has no default button: Enter on the language list, a tick box or the profile list
// runs nothing. A button that has the focus takes Enter, as in any dialog.
TEST_F(SettingsWindow, EnterRunsOnlyTheButtonThatHasTheFocus)
{
    frmSettings &s = openSettings();
    // The window must be active for the key clicks to reach the focused control.
    s.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window()));
    // Deutsch is chosen but not yet saved. The registry below must still say English after the
    // Enter presses.
    s.optLang->setCurrentIndex(s.optLang->findText("Deutsch"));
    const struct
    {
        int page;
        QWidget *control;
    } cases[] = {{0, s.optLang}, {0, s.Check1}, {2, s.lstData}, {2, s.Check14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control->metaObject()->className());
        s.TabStrip1->setCurrentIndex(c.page);
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.control->hasFocus());
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(c.control, key);
            ASSERT_TRUE(s.isLoaded());
        }
    }
    for (QPushButton *button : s.window()->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
    EXPECT_TRUE(boxes.boxes().empty());
    // An empty value means the tick-box page never wrote cfg.txt.
    EXPECT_EQ(option("s1"), "");
    EXPECT_EQ(RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, "curLang")), "English");

    s.TabStrip1->setCurrentIndex(0);
    s.Command1->setFocus(Qt::TabFocusReason);
    // Enter on the focused save button stores Deutsch and shows its one box.
    QTest::keyClick(s.Command1, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(306)});
    EXPECT_EQ(RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, "curLang")), "Deutsch");
    s.Command14->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.Command14, Qt::Key_Return);
    EXPECT_FALSE(s.isLoaded());
}

TEST_F(SettingsWindow, CancelShowsTheMainWindowAgainWhenItWasClosed)
{
    // The container is loaded and the main window unloaded, so the settings window opens with no
    // main window.
    Forms::get<frmContainer>().load();
    Forms::get<frmMain>().unload();
    frmSettings &s = openSettings();
    EXPECT_FALSE(Forms::isLoaded<frmMain>());
    QTest::mouseClick(s.Command14, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmMain>());
    EXPECT_TRUE(Forms::get<frmMain>().window()->isVisible());
}

TEST_F(SettingsWindow, ASecondRequestOnlyBringsItForward)
{
    frmSettings &s = openSettings();
    // On the box itself: a short caption leaves the middle of the control empty.
    QTest::mouseClick(s.Check2, Qt::LeftButton, {}, QPoint(6, s.Check2->height() / 2));
    ASSERT_EQ(s.Check2->checkState(), Qt::Checked);
    s.TabStrip1->setCurrentIndex(2);
    QWidget *window = s.window();
    // The second request keeps the same window, its current tab and the tick that was not saved.
    OpenSettingsWindow();
    EXPECT_EQ(s.window(), window);
    EXPECT_EQ(s.TabStrip1->currentIndex(), 2);
    EXPECT_EQ(s.Check2->checkState(), Qt::Checked);
}

} // namespace
} // namespace kf
