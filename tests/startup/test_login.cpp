// Log-in window: first run, preselection, automatic and typed log-in, reset, cancel
#include "BlockedFile.h"
#include "StartupFixture.h"
#include "mainwindow/frmContainer.h"
#include "mainwindow/frmMain.h"
#include "startup/LoginRoads.h"
#include "startup/frmLogin.h"

#include <QFile>
#include <QTest>

namespace kf {
namespace {

using test::ProcessEnded;
using test::readAll;
using test::writeAll;

// Each test starts from the StartupTest sandbox with the English program installed. Most outcomes
// are read from whether the log-in window stayed loaded and which profile `current` names
// afterwards.
class Login : public test::StartupTest
{
protected:
    // Showing the window is what a start does. The log-in may finish inside show() and unload the
    // window, so callers check isLoaded before they use the reference.
    frmLogin &openLogin()
    {
        frmLogin &login = Forms::get<frmLogin>();
        login.show();
        return login;
    }
    // A log-in counts only when the main window is loaded and visible and `current` names the
    // profile. isLoaded comes first, so get is reached only for a main window that exists.
    bool mainShownFor(const QString &profile) const
    {
        return Forms::isLoaded<frmMain>() && Forms::get<frmMain>().window()->isVisible() &&
               config("current") == profile;
    }
};

// With no profile list in the data folder, the start is a first run. The window is never kept, and
// the Administrator is made from the program folder's templates and entered without a password.
TEST_F(Login, FirstRunEntersAdministratorWithoutShowingTheWindow)
{
    openLogin();
    EXPECT_FALSE(Forms::isLoaded<frmLogin>());
    EXPECT_TRUE(mainShownFor("Administrator"));
    EXPECT_EQ(config("default"), "Administrator");
    const QString admin = DataFolder() + "Administrator/";
    EXPECT_TRUE(FileExists(admin + "dummy.dat"));
    // The profile list is the template from the program folder, byte for byte.
    EXPECT_EQ(readAll(DataFolder() + "users.txt"), readAll(env.programFolder() + "/users.txt"));
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"})
        EXPECT_EQ(ReadIniValue("setts", key, admin + "cfg.txt"), "1") << key;
    // An automatic entry leaves Timer3 stopped. A typed log-in, as in the wrong-password test,
    // starts it.
    EXPECT_FALSE(Forms::get<frmMain>().Timer3->isActive());
    EXPECT_TRUE(boxes.boxes().empty());
}

// The first run must leave a marker and a profile list, so that it does not repeat at every
// start and the next start has a profile to enter.
TEST_F(Login, FirstRunLeavesMarkerAndListWhatTemplatesAreMissing)
{
    const struct
    {
        const char *name;
        bool listExists;
        bool markerTemplateMissing;
        bool listTemplateMissing;
    } cases[] = {{"list already there", true, false, false},
                 {"marker template missing", false, true, false},
                 {"both templates missing", false, true, true}};
    // Each case gets a new TestEnvironment with the distributed files and English set, so files
    // from one case do not carry into the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnvironment fresh;
        fresh.installDistFiles();
        SetRegistryValue(AppTitle, RegistrySettings, "curLang", "English");
        if (c.listExists) {
            ASSERT_TRUE(CreateFolderPath(DataFolder()));
            listProfiles({"Administrator"});
        }
        // Even with a template removed, the marker and a one-line list are still produced, so the
        // log-in writes them itself when the copy has nothing to copy.
        if (c.markerTemplateMissing)
            QFile::remove(fresh.programFolder() + "/dummy.dat");
        if (c.listTemplateMissing)
            QFile::remove(fresh.programFolder() + "/users.txt");
        openLogin();
        EXPECT_TRUE(mainShownFor("Administrator"));
        EXPECT_TRUE(FileExists(DataFolder() + "Administrator/dummy.dat"));
        EXPECT_EQ(ReadIniValue("setts", "s3", DataFolder() + "Administrator/cfg.txt"), "1");
        // The list is written with CRLF line ends, one profile per line.
        EXPECT_EQ(readAll(DataFolder() + "users.txt"), QByteArray("Administrator\r\n"));
        Forms::resetForTests();

        // The next start is no first run, and the Administrator, without a password, is entered.
        WriteConfigValue("current", "");
        openLogin();
        EXPECT_FALSE(Forms::isLoaded<frmLogin>());
        EXPECT_TRUE(mainShownFor("Administrator"));
        Forms::resetForTests();
    }
}

// A lost profile list must not lock anyone out: the log-in makes it again from the profiles on
// disk, then a log-in works.
TEST_F(Login, MissingProfileListIsMadeAgainAndTheLogInWorks)
{
    makeProfile("Administrator", "secret");
    makeProfile("Bob", "bob");
    // A folder without the dummy.dat marker is not a profile, so it stays out of the rebuilt list.
    ASSERT_TRUE(CreateFolderPath(DataFolder() + "Empty"));
    setConfig("default", "Administrator");
    const QByteArray config = readAll(DataFolder() + "config.txt");
    ASSERT_FALSE(FileExists(DataFolder() + "users.txt"));

    frmLogin &login = openLogin();
    ASSERT_TRUE(Forms::isLoaded<frmLogin>());
    // The list is rebuilt in folder order, Empty is left out, and config.txt is untouched. No
    // cfg.txt appears, so the rebuild is not treated as a first run.
    EXPECT_EQ(readAll(DataFolder() + "users.txt"), "Administrator\r\nBob\r\n");
    EXPECT_EQ(login.Combo1->count(), 2);
    EXPECT_EQ(login.Combo1->itemText(1), "Bob");
    EXPECT_EQ(readAll(DataFolder() + "config.txt"), config);
    EXPECT_FALSE(FileExists(DataFolder() + "Administrator/cfg.txt"));
    EXPECT_EQ(login.shownProfile(), "Administrator");
    login.Text2->setText("secret");
    login.Command1_Click();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(Forms::isLoaded<frmLogin>());
    EXPECT_TRUE(mainShownFor("Administrator"));
}

// When the preselected default has no password, the window is skipped. `switch` is read back as
// empty afterwards.
TEST_F(Login, ProfileWithoutPasswordIsEnteredAutomatically)
{
    makeProfile("Administrator", "admin");
    makeProfile("Bob");
    listProfiles({"Administrator", "Bob"});
    setConfig("default", "Bob");
    openLogin();
    EXPECT_FALSE(Forms::isLoaded<frmLogin>());
    EXPECT_TRUE(mainShownFor("Bob"));
    EXPECT_FALSE(Forms::get<frmMain>().Timer3->isActive());
    EXPECT_EQ(config("switch"), "");
}

// Five wrong passwords each give the Information box 185. They do not lock the profile, and the
// typed text is not cleared, so the right password still works afterwards.
TEST_F(Login, WrongPasswordsKeepWindowAndTextUntilTheRightOne)
{
    makeProfile("Administrator", "secret");
    listProfiles({"Administrator"});
    setConfig("default", "Administrator");
    frmLogin &login = openLogin();
    ASSERT_TRUE(login.isLoaded());
    EXPECT_EQ(login.shownProfile(), "Administrator");
    EXPECT_EQ(login.Text2->echoMode(), QLineEdit::Password);
    for (int attempt = 0; attempt < 5; ++attempt) {
        login.Text2->setText("wrong");
        login.Command1_Click();
    }
    ASSERT_EQ(boxes.boxes().size(), 5u);
    EXPECT_EQ(boxes.boxes()[4].kind, platform::BoxKind::Information);
    EXPECT_EQ(boxes.boxes()[4].text, LanguageText(185));
    EXPECT_EQ(boxes.boxes()[4].caption, AppTitle);
    EXPECT_TRUE(login.isLoaded());
    EXPECT_EQ(login.Text2->text(), "wrong");

    login.Text2->setText("secret");
    login.Command1_Click();
    EXPECT_FALSE(login.isLoaded());
    EXPECT_TRUE(mainShownFor("Administrator"));
    EXPECT_TRUE(Forms::get<frmMain>().Timer3->isActive());
}

// A listed folder without a marker gives the Error box 186. A profile with a marker but no
// settings.txt gives 185 for an empty or any typed password, although the same profile would be
// entered automatically if preselected.
TEST_F(Login, HandChosenProfilesWithoutMarkerOrSettingsAreRefused)
{
    makeProfile("Administrator", "secret");
    makeProfile("NoSettings");
    ASSERT_TRUE(CreateFolderPath(DataFolder() + "NoMarker"));
    listProfiles({"Administrator", "NoSettings", "NoMarker"});
    setConfig("default", "Administrator");
    frmLogin &login = openLogin();
    ASSERT_TRUE(login.isLoaded());

    login.Combo1->setCurrentIndex(login.Combo1->findText("NoMarker"));
    login.Command1_Click();
    login.Combo1->setCurrentIndex(login.Combo1->findText("NoSettings"));
    for (const char *typed : {"", "x"}) {
        login.Text2->setText(typed);
        login.Command1_Click();
    }
    EXPECT_EQ(boxes.texts(), QStringList({LanguageText(186), LanguageText(185), LanguageText(185)}));
    EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(login.isLoaded());
}

TEST_F(Login, PreselectionRules)
{
    // Administrator has no password: wherever it ends up preselected it would be entered
    // automatically. Bob, Carol and the unlisted Dave have passwords.
    const struct
    {
        const char *name;
        const char *tempChangeable, *tempChangeable2, *defaultProfile, *switchProfile;
        // Columns: the four config values written before the start, the profile the window should
        // show, and whether box 187 is expected.
        const char *shown; // "" nothing selected; "-" entered automatically (no window)
        bool box187;
    } cases[] = {
        {"temp_changeable2 used when temp_changeable is True", "True", "Bob", "Carol", "", "Bob", false},
        {"temp_changeable2 without profile selects nothing", "True", "Ghost", "Carol", "", "", false},
        {"True is case-sensitive", "true", "Bob", "Carol", "", "Carol", false},
        {"default profile", "", "", "Bob", "", "Bob", false},
        {"switch replaces the default", "", "", "Bob", "Carol", "Carol", false},
        {"switch replaces temp_changeable2", "True", "Bob", "", "Carol", "Carol", false},
        {"switch without profile is ignored", "", "", "Bob", "Ghost", "Bob", false},
        {"missing default: 187, Administrator, no switch, no automatic log-in", "", "", "Ghost", "Carol",
         "Administrator", true},
        {"unlisted profile cannot be selected", "", "", "Dave", "", "", false},
        {"Administrator without password is entered", "", "", "Administrator", "", "-", false},
    };
    // Order of precedence: temp_changeable2 applies only when temp_changeable is exactly "True",
    // and a listed `switch` overrides either choice. For example, "True"/"Bob"/""/"Carol" shows
    // Carol, not Bob.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnvironment fresh;
        fresh.installDistFiles();
        SetRegistryValue(AppTitle, RegistrySettings, "curLang", "English");
        // A recorder per case, so only this case's boxes are compared.
        test::MessageBoxRecorder recorder;
        makeProfile("Administrator");
        for (const char *name : {"Bob", "Carol", "Dave"})
            makeProfile(name, "pw");
        listProfiles({"Administrator", "Bob", "Carol"});
        setConfig("temp_changeable", c.tempChangeable);
        setConfig("temp_changeable2", c.tempChangeable2);
        setConfig("default", c.defaultProfile);
        setConfig("switch", c.switchProfile);

        frmLogin &login = openLogin();
        // "-" means the window was skipped and the Administrator entered.
        if (QString(c.shown) == "-") {
            EXPECT_TRUE(mainShownFor("Administrator"));
        } else {
            ASSERT_TRUE(login.isLoaded());
            EXPECT_EQ(login.shownProfile(), c.shown);
            EXPECT_FALSE(Forms::isLoaded<frmMain>());
        }
        EXPECT_EQ(recorder.texts(), c.box187 ? QStringList{LanguageText(187)} : QStringList{});
        Forms::resetForTests();
    }
}

// A default that is not in the list leaves the combo with no selection. OK then gives box 186, and
// `current` stays empty.
TEST_F(Login, NothingSelectedShowsTheWindowAndRefusesTheLogIn)
{
    makeProfile("Administrator");
    setConfig("default", "Administrator");
    listProfiles({"Jan"}); // the default profile is not listed: nothing can be selected
    frmLogin &login = openLogin();
    ASSERT_TRUE(login.isLoaded());
    EXPECT_EQ(login.Combo1->count(), 1);
    EXPECT_EQ(login.shownProfile(), "");
    login.Command1_Click();
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(186)});
    EXPECT_EQ(config("current"), "");
}

// The SP1 registry value triggers a one-time reset whenever it reads as a number other than 1.
// Missing, empty or non-numeric text, and anything reading as 1 (such as " 1.0 "), leave
// everything alone.
TEST_F(Login, OneTimeResetOfTheAdministrator)
{
    const struct
    {
        const char *name;
        std::optional<RegistryValue> sp1;
        bool reset;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"text 1", RegistryValue(QString("1")), false},
        {"text 1 with blanks and decimals", RegistryValue(QString(" 1.0 ")), false},
        {"integer 1", RegistryValue(qint32(1)), false},
        {"text that is no number", RegistryValue(QString("abc")), false},
        {"number with letters after it", RegistryValue(QString("0x")), false},
        {"empty text", RegistryValue(QString("")), false},
        {"text 0", RegistryValue(QString("0")), true},
        {"integer 0", RegistryValue(qint32(0)), true},
        {"text 2", RegistryValue(QString("2")), true},
        {"text -1e0", RegistryValue(QString("-1e0")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnvironment fresh;
        fresh.installDistFiles();
        SetRegistryValue(AppTitle, RegistrySettings, "curLang", "English");
        makeProfile("Administrator", "secret");
        listProfiles({"Administrator"});
        setConfig("default", "Administrator");
        if (c.sp1) {
            // Integer cases are stored as REG_DWORD and text cases as strings, so both registry
            // kinds reach the comparison.
            if (const auto *number = std::get_if<qint32>(&*c.sp1))
                SetRegistryValue(AppTitle, RegistrySettings, "SP1", QString::number(*number),
                                 platform::RegistryRoot::CurrentUser, RegistryBase, platform::REG_DWORD);
            else
                SetRegistryValue(AppTitle, RegistrySettings, "SP1", std::get<QString>(*c.sp1));
        }
        // The value is read before the start, so a case without a reset can show SP1 was left as
        // it was.
        const RegistryValue before = GetRegistryValue(AppTitle, RegistrySettings, "SP1");

        openLogin();
        // A reset removes settings.txt, which drops the password. The Administrator is then
        // entered at once, and SP1 becomes the text "1".
        EXPECT_EQ(!FileExists(DataFolder() + "Administrator/settings.txt"), c.reset);
        // Reset: the Administrator now has no password and is entered at once.
        EXPECT_EQ(!Forms::isLoaded<frmLogin>(), c.reset);
        EXPECT_EQ(GetRegistryValue(AppTitle, RegistrySettings, "SP1"),
                  c.reset ? RegistryValue(QString("1")) : before);
        Forms::resetForTests();
    }
}

// The program's windows open the profile that `current` names, so a log-in that cannot record
// it opens nothing: the box says why, nothing is written and the window stays for typing. Once
// config.txt can be written again the same window logs in.
TEST_F(Login, ALogInThatCannotRecordTheProfileOpensNothing)
{
    using How = test::BlockedFile::How;
    // Each expected error box is text 345, a CRLF, then the reason the write failed, which differs
    // between the folder and the locked file.
    const QString cannotOpen = LanguageText(345) + "\r\n";
    const QString folderReason = "Error #75: Path/File access error";
    const QString lockedReason = "Error #70: Permission denied";
    // Only the folder case also expects box 187 first, since there config.txt cannot be read
    // either. In the automatic case, Bob has no password, so the failure comes from the automatic
    // log-in itself.
    const struct
    {
        const char *what;
        const char *defaultProfile;
        How block;
        bool typed; // Jan chosen and his password typed; otherwise the automatic log-in
        QStringList boxes;
        const char *shown;
    } cases[] = {
        {"typed, a folder in place of config.txt",
         "Administrator",
         How::FolderInPlace,
         true,
         {LanguageText(187), cannotOpen + folderReason},
         "Jan"},
        {"typed, config.txt locked",
         "Administrator",
         How::Immutable,
         true,
         {cannotOpen + lockedReason},
         "Jan"},
        {"automatic, config.txt locked", "Bob", How::Immutable, false, {cannotOpen + lockedReason}, "Bob"},
    };
    makeProfile("Administrator", "admin");
    makeProfile("Jan", "jan");
    makeProfile("Bob");
    listProfiles({"Administrator", "Bob", "Jan"});
    const QString config = ConfigFilePath();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        // Every case starts with a new config.txt naming the Administrator as current, so `before`
        // shows whether the failed log-in wrote anything.
        QFile::remove(config);
        setConfig("current", "Administrator");
        setConfig("default", c.defaultProfile);
        const QByteArray before = readAll(config);

        frmLogin *login = nullptr;
        {
            // The block lasts only for this scope. Where the file system cannot set it, the rest
            // of the test is skipped.
            const test::BlockedFile blocked(config, c.block);
            if (!blocked.isSet())
                GTEST_SKIP() << "this file system cannot make a file immutable here";
            login = &openLogin();
            ASSERT_TRUE(login->isLoaded());
            if (c.typed) {
                login->Combo1->setCurrentIndex(login->Combo1->findText("Jan"));
                login->Text2->setText("jan");
                QTest::mouseClick(login->Command1, Qt::LeftButton);
            }
            ASSERT_EQ(boxes.texts(), c.boxes);
            EXPECT_EQ(boxes.boxes().back().kind, platform::BoxKind::Error);
            EXPECT_TRUE(login->isLoaded());
            EXPECT_TRUE(login->window()->isVisible());
            EXPECT_EQ(login->shownProfile(), c.shown);
            // After a failed automatic log-in, focus is put on the password field so the user can
            // type.
            if (!c.typed) {
                EXPECT_EQ(login->window()->focusWidget(), login->Text2);
            }
            EXPECT_FALSE(Forms::isLoaded<frmContainer>());
            EXPECT_FALSE(Forms::isLoaded<frmMain>());
        }
        // With a folder in place, reading gives no bytes. A locked file must still hold exactly
        // what it held before.
        EXPECT_EQ(readAll(config), c.block == How::FolderInPlace ? QByteArray() : before);

        // Once the block is gone, the same window, without reopening, logs Jan in with no box.
        boxes.clear();
        login->Combo1->setCurrentIndex(login->Combo1->findText("Jan"));
        login->Text2->setText("jan");
        QTest::mouseClick(login->Command1, Qt::LeftButton);
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_FALSE(Forms::isLoaded<frmLogin>());
        EXPECT_TRUE(mainShownFor("Jan"));
    }
}

TEST_F(Login, CancelAndCloseBoxEndTheProgramWithoutTouchingConfig)
{
    makeProfile("Administrator", "secret");
    listProfiles({"Administrator"});
    setConfig("default", "Administrator");
    const QByteArray before = readAll(ConfigFilePath());
    // Both ways out must end the process with code 0 through the fixture's throwing end handler.
    // Reaching the line after the click means the program did not end.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        frmLogin &login = openLogin();
        ASSERT_TRUE(login.isLoaded());
        login.Text2->setText("secret");
        try {
            if (closeBox)
                login.window()->close();
            else
                login.Command2_Click();
            ADD_FAILURE() << "the program did not end";
        } catch (const ProcessEnded &ended) {
            EXPECT_EQ(ended.code, 0);
        }
        EXPECT_FALSE(login.isLoaded());
        // The typed password is not acted on, so config.txt keeps its earlier bytes.
        EXPECT_EQ(readAll(ConfigFilePath()), before);
        EXPECT_FALSE(Forms::isLoaded<frmMain>());
        Forms::resetForTests();
    }
}

// RegistryNumber is what the SP1 comparison reads. Surrounding blanks, a leading plus and an
// exponent are accepted, while empty or blank text and trailing letters give no number. For
// example, " +1 " reads 1.0 but "1a" reads none.
TEST(LoginRoads, RegistryNumbersAsTheComparisonReadsThem)
{
    const struct
    {
        RegistryValue value;
        std::optional<double> number;
    } cases[] = {
        {std::monostate{}, std::nullopt},
        {QString(), std::nullopt},
        {QString("  "), std::nullopt},
        {QString("1"), 1.0},
        {QString(" +1 "), 1.0},
        {QString("1e0"), 1.0},
        {QString("0"), 0.0},
        {QString("1a"), std::nullopt},
        {QString("one"), std::nullopt},
        {qint32(7), 7.0},
    };
    // On failure, each case prints its value as text so the failing row can be found.
    for (const auto &c : cases)
        EXPECT_EQ(RegistryNumber(c.value), c.number) << RegistryValueText(c.value).toStdString();
}

} // namespace
} // namespace kf
