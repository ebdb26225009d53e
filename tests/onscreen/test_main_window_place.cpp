// The main window's place on a real desktop: in the middle of the screen and active, whatever
// the way in
#include "OnscreenFixture.h"
#include "mainwindow/frmMain.h"
#include "settings/frmSettings.h"
#include "startup/frmLogin.h"

#include <QMainWindow>

namespace kf {
namespace {

using test::formOnTop;
using test::Steps;

// Notes whether the log-in window was still on screen when a main window showed, and whether a
// main window changed its size once it was on screen: one resized just after it is mapped can
// land in the corner of the screen.
class MainWindowWatcher : public QObject
{
public:
    MainWindowWatcher() { qApp->installEventFilter(this); }
    ~MainWindowWatcher() override { qApp->removeEventFilter(this); }

    bool logInShownWithMain = false;
    bool resizedWhenShown = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *main = qobject_cast<QMainWindow *>(watched);
        if (!main)
            return false;
        if (event->type() == QEvent::Show && Forms::isLoaded<frmLogin>() &&
            Forms::get<frmLogin>().window()->isVisible())
            logInShownWithMain = true;
        if (event->type() == QEvent::Resize && main->isVisible())
            resizedWhenShown = true;
        return false;
    }
};

// "" when the main window is the active top window, its inside in the middle of the screen, so
// that the keyboard works in it at once.
QString mainWindowInTheMiddle()
{
    const QString shown = formOnTop<frmMain>();
    return shown.isEmpty()
               ? test::centredOnScreen(static_cast<std::uint32_t>(Forms::get<frmMain>().window()->winId()))
               : shown;
}

class MainWindowPlace : public test::OnscreenTest
{
};

TEST_F(MainWindowPlace, OpensActiveInTheMiddleOfTheScreenWithTheLogInWindowGone)
{
    struct Case
    {
        const char *name;
        QString profile;
        QString password;
        bool viaSwitch;
    };
    const Case cases[] = {
        {"typed password", "Jan", "jan-pw", false},
        {"profile switch", "Ewa", "ewa-pw", true},
        {"no password", "Ola", "", false},
    };
    makeProfile(AdminProfile);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeProfile(c.profile, c.password);
        ASSERT_TRUE(SaveListToFile(DataFolder() + "users.txt", {AdminProfile, c.profile}));
        WriteConfigValue("default", c.viaSwitch ? AdminProfile : c.profile);
        WriteConfigValue("switch", c.viaSwitch ? c.profile : QString());
        WriteIniValue("setts", "s1", "1", ProfileFilePath(c.profile, "cfg.txt"));

        MainWindowWatcher watcher;
        Steps steps;
        if (!c.password.isEmpty()) {
            steps.then("log-in window", formOnTop<frmLogin>, [password = c.password] {
                frmLogin &login = Forms::get<frmLogin>();
                login.Text2->setText(password);
                login.Command1->click();
            });
        }
        steps.then("main window", mainWindowInTheMiddle);
        steps.run([] { Forms::get<frmLogin>().show(); });

        EXPECT_EQ(steps.failure(), "");
        EXPECT_FALSE(watcher.logInShownWithMain);
        EXPECT_FALSE(watcher.resizedWhenShown);
        EXPECT_EQ(CurrentProfile(), c.profile);
        Forms::resetForTests();
    }
}

// "" when the menu is open on screen.
QString menuOpen(const QPointer<QMenu> &menu)
{
    return menu && menu->isVisible() ? QString() : QStringLiteral("not open");
}

TEST_F(MainWindowPlace, SettingsOkReopensItActiveWhenKeptOnTop)
{
    makeProfile(AdminProfile);
    ASSERT_TRUE(SaveListToFile(DataFolder() + "users.txt", {AdminProfile}));
    WriteConfigValue("current", AdminProfile);
    WriteConfigValue("default", AdminProfile);
    WriteIniValue("setts", "s1", "1", ProfileFilePath(AdminProfile, "cfg.txt"));
    frmMain &main = Forms::get<frmMain>();
    QPointer<QWidget> before;
    MainWindowWatcher watcher;

    // From the keyboard all the way: Tools, Settings..., OK, then the File menu of the window
    // that OK opened anew.
    Steps steps;
    steps.then("main window shown", test::formShown<frmMain>, [&] { main.showInFront(); });
    steps.then("main window", formOnTop<frmMain>, [&] {
        before = main.window();
        test::pressKeys("alt+t");
    });
    steps.then(
        "Tools menu", [&] { return menuOpen(main.mnuTools); }, [] { test::pressKeys("s"); });
    steps.then("settings window", formOnTop<frmSettings>, [] { test::pressKeys("alt+o"); });
    steps.then(
        "main window after OK",
        [&] {
            if (Forms::isLoaded<frmSettings>() || !main.isLoaded() || main.window() == before)
                return QStringLiteral("not opened anew");
            return mainWindowInTheMiddle();
        },
        [] { test::pressKeys("alt+f"); });
    steps.then(
        "File menu", [&] { return menuOpen(main.mnuFile); }, [] { test::pressKeys("Escape"); });
    steps.run([&] { main.show(); });

    EXPECT_EQ(steps.failure(), "");
    EXPECT_FALSE(watcher.resizedWhenShown);
}

} // namespace
} // namespace kf
