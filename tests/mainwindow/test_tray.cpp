// Notification-area window: the icon and its tip, the menu and the hidden reload, the close
#include "MainWindowFixture.h"
#include "mainwindow/CloseCommand.h"

#include <QTest>

namespace kf {
namespace {

using test::ProcessEnded;
using test::titledEntry;

// Fixture whose helper opens the container form, which adds the icon and loads the main window.
class Tray : public test::MainWindowTest
{
protected:
    // The tests below rely on this show: after it the tray object exists and frmMain is loaded but
    // hidden.
    frmContainer &openContainer()
    {
        frmContainer &container = Forms::get<frmContainer>();
        container.show();
        return container;
    }
};

// The prefix "Keyfold 2008 \r\n" has 15 characters, so an 80-character profile is cut to 48
// characters, giving 15 + 48 = 63.
TEST(TrayTip, TitleLineBreakAndProfileCutTo63Characters)
{
    EXPECT_EQ(TrayTip("Administrator"), "Keyfold 2008 \r\nAdministrator");
    EXPECT_EQ(TrayTip(""), "Keyfold 2008 \r\n");
    const QString tip = TrayTip(QString(80, 'x'));
    EXPECT_EQ(tip.size(), 63);
    EXPECT_EQ(tip, "Keyfold 2008 \r\n" + QString(48, 'x'));
}

TEST_F(Tray, LoadAddsTheIconLoadsTheMainWindowHiddenAndWritesDefaultOptions)
{
    frmContainer &container = openContainer();
    ASSERT_TRUE(tray.has_value());
    // The icon's tip has a bare "\n" where TrayTip itself returns "\r\n".
    EXPECT_EQ(tray->tip, "Keyfold 2008 \nAdministrator");
    EXPECT_FALSE(tray->icon.isNull());
    EXPECT_TRUE(container.trayIconShown());
    ASSERT_TRUE(Forms::isLoaded<frmMain>());
    EXPECT_FALSE(Forms::get<frmMain>().window()->isVisible());
    // Loading writes "1" to each of the five options s1 to s5.
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"})
        EXPECT_EQ(ReadProfileOption(key), "1") << key;
    // The main window read its options before the defaults existed.
    EXPECT_EQ(Forms::get<frmMain>().txtAge->echoMode(), QLineEdit::Normal);
}

TEST_F(Tray, ClicksOpenTheMenuAndReloadAClosedMainWindowHidden)
{
    storeEntries({titledEntry("Bank")});
    openContainer();
    frmMain &main = Forms::get<frmMain>();
    setOption("s1", "0");
    main.show();
    // With the icon in place the close box only closes the window.
    main.window()->close();
    EXPECT_FALSE(main.isLoaded());

    // Left and right release each reload the closed main window without showing it, and pop up its
    // menu. The menu is closed each round so the next click starts with no menu open.
    for (const auto click : {platform::TrayClick::LeftRelease, platform::TrayClick::RightRelease}) {
        tray->onClick(click);
        ASSERT_TRUE(main.isLoaded());
        EXPECT_FALSE(main.window()->isVisible());
        EXPECT_TRUE(main.mnuPop->isVisible());
        main.mnuPop->close();
    }
    // A double click shows neither the window nor the menu; only mnuOpen shows the window.
    tray->onClick(platform::TrayClick::DoubleClick);
    EXPECT_FALSE(main.window()->isVisible());
    EXPECT_FALSE(main.mnuPop->isVisible());

    main.mnuOpen->trigger();
    EXPECT_TRUE(main.window()->isVisible());

    // A minimised window (a copy icon minimises it) comes back restored and in front.
    main.window()->showMinimized();
    ASSERT_TRUE(main.window()->isMinimized());
    main.mnuOpen->trigger();
    EXPECT_TRUE(main.window()->isVisible());
    EXPECT_FALSE(main.window()->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.window()));
    // A maximised one stays maximised.
    main.window()->showMaximized();
    main.window()->showMinimized();
    main.mnuOpen->trigger();
    EXPECT_FALSE(main.window()->isMinimized());
    EXPECT_TRUE(main.window()->isMaximized());
}

TEST_F(Tray, WithoutANotificationAreaTheCloseBoxEndsTheProgram)
{
    trayAvailable = false;
    storeEntries({titledEntry("Bank")});
    frmContainer &container = openContainer();
    EXPECT_FALSE(container.trayIconShown());
    frmMain &main = Forms::get<frmMain>();
    main.show();
    // With no icon, close is expected to throw ProcessEnded with code 0. If it returns normally,
    // ADD_FAILURE records that the program went on.
    try {
        main.window()->close();
        ADD_FAILURE() << "the program did not end";
    } catch (const ProcessEnded &ended) {
        EXPECT_EQ(ended.code, 0);
    }
    EXPECT_FALSE(main.isLoaded());
    EXPECT_FALSE(container.isLoaded());
    // Ending the program this way keeps the one stored entry on disk.
    EXPECT_EQ(storedEntries().size(), 1u);
}

TEST_F(Tray, CloseCommandEmptiesTheClipboardOnlyWhenTheProfileAsks)
{
    // Runs once with s3 "1" and once with "0". resetForTests at the end of each round makes the
    // second round open fresh forms.
    for (const QString s3 : {"1", "0"}) {
        openContainer();
        setOption("s3", s3);
        platform::setClipboardText("secret");
        try {
            Forms::get<frmMain>().mnuClose2->trigger();
            ADD_FAILURE() << "the program did not end";
        } catch (const ProcessEnded &) {
        }
        // s3 "1" empties the clipboard on close; "0" leaves "secret" in it.
        EXPECT_EQ(platform::clipboardText(), s3 == "1" ? "" : "secret");
        Forms::resetForTests();
    }
}

} // namespace
} // namespace kf
