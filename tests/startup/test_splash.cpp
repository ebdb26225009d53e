// Splash window: the restart argument, the edition, the ticks that lead to the log-in window
#include "StartupFixture.h"
#include "platform/Instance.h"
#include "startup/frmLogin.h"
#include "startup/frmSplash.h"

#include <QFile>

namespace kf {
namespace {

// Only a single argument exactly equal to "/restart" counts; other case, a trailing space, another
// position or an extra argument are all refused.
TEST(Splash, OnlyTheSingleArgumentRestartSkipsTheInstanceTest)
{
    const struct
    {
        QStringList arguments;
        bool restart;
    } cases[] = {
        {{"/restart"}, true},         {{}, false},          {{"/Restart"}, false},  {{"/RESTART"}, false},
        {{"/restart", "now"}, false}, {{"restart"}, false}, {{"/restart "}, false}, {{""}, false},
        {{"now", "/restart"}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsRestartCommand(c.arguments), c.restart) << c.arguments.join(' ').toStdString();
}

class SplashWindow : public test::StartupTest
{
};

TEST_F(SplashWindow, LoadDecidesTheEditionAndTheThirdTickOpensTheLogIn)
{
    for (const bool portable : {true, false}) {
        SCOPED_TRACE(portable ? "usb.inf beside the program" : "no usb.inf");
        // Each edition gets a fresh environment, so no file from the other pass remains.
        test::TestEnvironment fresh;
        fresh.installDistFiles();
        SetRegistryValue(AppTitle, RegistrySettings, "curLang", "English");
        if (portable)
            test::writeAll(fresh.programFolder() + "/usb.inf", {});
        // PortableMode is set to the opposite of the expected value, so the check after show
        // proves that the load set it.
        PortableMode = !portable;
        frmSplash &splash = Forms::get<frmSplash>();
        splash.show();
        EXPECT_EQ(PortableMode, portable);
        EXPECT_EQ(splash.Label2->text(), LanguageText(100));
        EXPECT_EQ(splash.tmrTime->interval(), 1000);
        EXPECT_TRUE(splash.tmrTime->isActive());
        EXPECT_EQ(splash.window()->size(), QSize(392, 88));
        // The edition is fixed at load: removing the file later changes nothing.
        QFile::remove(fresh.programFolder() + "/usb.inf");

        // A profile with a password, so the log-in window has to stay open and visible.
        makeProfile("Administrator", "secret");
        listProfiles({"Administrator"});
        setConfig("default", "Administrator");
        // At the 1000 ms interval the log-in comes on the third tick; after two ticks the splash
        // is still up and no log-in exists.
        splash.tmrTime_Timer();
        splash.tmrTime_Timer();
        EXPECT_TRUE(splash.isLoaded());
        EXPECT_FALSE(Forms::isLoaded<frmLogin>());
        splash.tmrTime_Timer();
        EXPECT_FALSE(splash.isLoaded());
        ASSERT_TRUE(Forms::isLoaded<frmLogin>());
        EXPECT_TRUE(Forms::get<frmLogin>().window()->isVisible());
        EXPECT_EQ(PortableMode, portable);
        // Both are reset so that the next pass's show can load the splash and take the lock again.
        Forms::resetForTests();
        platform::releaseInstanceLockForTests();
    }
}

TEST_F(SplashWindow, StartLeavesTheDataTreePrivateAndWithoutLeftoversOfSaves)
{
    makeProfile("Bob");
    const QString data = DataFolder();
    // Leftovers are named like files a save leaves behind, a name plus a random suffix; show must
    // delete both.
    const QString leftovers[] = {data + "config.txt.x7Yz0Q", data + "Bob/list.dat.AbC123"};
    for (const QString &file : leftovers)
        test::writeAll(file, "a scrambled copy");
    test::writeAll(data + "Bob/list.dat", "x");
    // Readable by others on purpose, so the check after show proves that show strips those bits.
    QFile::setPermissions(data + "Bob/list.dat", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(data + "Bob", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    Forms::get<frmSplash>().show();
    for (const QString &file : leftovers)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(QFile::permissions(data + "Bob/list.dat") & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_EQ(QFile::permissions(data + "Bob") & (QFile::ReadOther | QFile::ExeOther), 0);
}

TEST_F(SplashWindow, SecondInstanceIsRefusedUnlessRestarted)
{
    Forms::get<frmSplash>().show(); // holds the lock from now on
    Forms::resetForTests();

    // A restart takes the lock once the ending instance has let go of it (the wait for it is
    // shown in the program's own runs).
    platform::releaseInstanceLockForTests();
    frmSplash::setCommandLineForTests(QStringList{"/restart"});
    EXPECT_NO_THROW(Forms::get<frmSplash>().show());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(platform::anotherInstanceRuns(AppTitle));
    Forms::resetForTests();

    for (const QStringList &arguments :
         {QStringList{}, QStringList{"/restart", "x"}, QStringList{"/Restart"}}) {
        frmSplash::setCommandLineForTests(arguments);
        // For a refused start, just getting the splash ends the process; the harness turns that
        // into test::ProcessEnded, whose code must be 0.
        try {
            Forms::get<frmSplash>();
            ADD_FAILURE() << "a second instance started";
        } catch (const test::ProcessEnded &ended) {
            EXPECT_EQ(ended.code, 0);
        }
        Forms::resetForTests();
    }
    frmSplash::setCommandLineForTests(std::nullopt);
    // One error box for each of the three refused starts.
    EXPECT_EQ(boxes.texts(), QStringList(3, LanguageText(101)));
    EXPECT_EQ(boxes.boxes().front().kind, platform::BoxKind::Error);
}

} // namespace
} // namespace kf
