// About box: its texts, the version, the links by language and the underline rule
#include "ShellRecorder.h"
#include "TestEnvironment.h"
#include "app/OpenToolWindows.h"
#include "mainwindow/ToolWindows.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modLinki.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"
#include "tools/frmAbout.h"

#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kf {
namespace {

// Each test gets its own sandbox with the shipped files copied in and English loaded; shell
// collects the addresses the links hand over, in click order.
class AboutBox : public ::testing::Test
{
protected:
    AboutBox()
    {
        // The dist files hold the language files, so they are copied before LoadLanguage, and
        // curLang is written first so that the load picks English.
        env.installDistFiles();
        setLanguage("English");
        LoadLanguage();
    }
    // Runs before the members are destroyed, so the forms are reset while the sandbox still
    // exists.
    ~AboutBox() override { Forms::resetForTests(); }

    // Only writes the setting; the links test changes it while the box is open, so the links read
    // it at each click.
    static void setLanguage(const QString &language)
    {
        SetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("curLang"), language);
    }
    frmAbout &open()
    {
        frmAbout &form = Forms::get<frmAbout>();
        form.show();
        return form;
    }
    // The order of the four links, which the underline vectors and the per-language page lists
    // follow: home, support, forum, contact.
    std::vector<LinkLabel *> links(frmAbout &form)
    {
        return {form.Label14, form.Label15, form.Label16, form.Label17};
    }
    std::vector<bool> underlines(frmAbout &form)
    {
        std::vector<bool> out;
        for (LinkLabel *link : links(form))
            out.push_back(link->isUnderlined());
        return out;
    }

    test::TestEnvironment env;
    test::ShellRecorder shell;
};

TEST_F(AboutBox, ShowsTheVersionTheComputerAndTheCaptions)
{
    frmAbout &form = open();
    EXPECT_EQ(form.window()->windowTitle(), LanguageText(118));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("2.10"));
    EXPECT_EQ(form.Label4->text(), QSysInfo::machineHostName());
    EXPECT_EQ(form.Label88->text(), AppTitle);
    EXPECT_EQ(form.Command3->text(), QStringLiteral("&OK"));
    // Each label is paired with its language text number. The non-empty check catches a number
    // missing from the English file, where both sides would be empty and still equal.
    const std::pair<QLabel *, int> captions[] = {
        {form.Label86, 119}, {form.Label84, 100}, {form.Label81, 120}, {form.Label79, 121},
        {form.Label5, 122},  {form.Label6, 125},  {form.Label7, 126},  {form.Label8, 127},
        {form.Label9, 128},  {form.Label15, 135}, {form.Label16, 135}, {form.Label17, 135},
    };
    for (const auto &[label, text] : captions) {
        EXPECT_EQ(label->text(), LanguageText(text)) << text;
        EXPECT_FALSE(label->text().isEmpty()) << text;
    }
    // No link is underlined before the pointer has moved.
    EXPECT_EQ(underlines(form), std::vector<bool>(4, false));
    EXPECT_EQ(form.window()->size(), QSize(480, 312));
    // No close box.
    EXPECT_FALSE(form.window()->windowFlags() & Qt::WindowCloseButtonHint);
}

// All four links are clicked under each language. A language not in the table, even one differing
// only by case, or an empty one, opens no page, and the box stays open throughout.
TEST_F(AboutBox, LinksOpenThePagesOfTheChosenLanguage)
{
    struct Case
    {
        const char *language;
        QStringList pages; // home, support, forum, contact
    };
    const Case cases[] = {
        {"English", {"/en", "/en/support.html", "/forum", "/en/contact.html"}},
        {"Polish", {"/pl", "/pl/wsparcie.html", "/forum", "/pl/kontakt.html"}},
        {"Deutsch", {"/de", "/de/support.html", "/forum", "/de/contact.html"}},
        {"english", {}},
        {"", {}},
    };
    frmAbout &form = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(QString::fromLatin1(c.language));
        // Cleared per case so that each comparison sees only that case's four clicks.
        shell.opened.clear();
        for (LinkLabel *link : links(form))
            QTest::mouseClick(link, Qt::LeftButton);
        QStringList opened;
        for (const QUrl &url : shell.opened)
            opened << url.toString();
        QStringList expected;
        for (const QString &page : c.pages)
            expected << MakerWebAddress(page);
        EXPECT_EQ(opened, expected);
        EXPECT_TRUE(Forms::isLoaded<frmAbout>());
    }
}

TEST_F(AboutBox, UnderlineFollowsThePointerAndStaysOffTheLinks)
{
    frmAbout &form = open();
    // Mouse moves only reach the offscreen window once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    QTest::mouseMove(form.Label15);
    EXPECT_EQ(underlines(form), (std::vector<bool>{false, true, false, false}));
    QTest::mouseMove(form.Label16);
    EXPECT_EQ(underlines(form), (std::vector<bool>{false, false, true, false}));
    // The window's background leaves the last underline in place.
    QTest::mouseMove(form.window(), QPoint(5, form.window()->height() - 5));
    EXPECT_EQ(underlines(form), (std::vector<bool>{false, false, true, false}));
    QTest::mouseMove(form.Label14);
    EXPECT_EQ(underlines(form), (std::vector<bool>{true, false, false, false}));
    // Only the links show the hand; the version label closes the box on a click but keeps the
    // ordinary cursor.
    EXPECT_EQ(form.Label14->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(form.Label1->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutBox, VersionTextOkAndEscapeClose)
{
    // Each pass opens the box again and closes it a different way: version label, OK button,
    // Escape.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        frmAbout &form = open();
        if (way == 0)
            QTest::mouseClick(form.Label1, Qt::LeftButton);
        else if (way == 1)
            QTest::mouseClick(form.Command3, Qt::LeftButton);
        else
            QTest::keyClick(form.window(), Qt::Key_Escape);
        EXPECT_FALSE(Forms::isLoaded<frmAbout>());
    }
    // Enter takes the default button.
    frmAbout &form = open();
    QTest::keyClick(form.window(), Qt::Key_Return);
    EXPECT_FALSE(Forms::isLoaded<frmAbout>());
}

TEST_F(AboutBox, HelpCommandShowsItModal)
{
    installToolWindows();
    bool wasModal = false;
    // ShowAboutBox runs the box modally and returns only when it closes. This timer fires inside
    // that modal loop, records the modality and presses OK; without it the call would not return.
    QTimer::singleShot(50, [&] {
        wasModal = Forms::get<frmAbout>().window()->isModal();
        Forms::get<frmAbout>().Command3->click();
    });
    ShowAboutBox();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(Forms::isLoaded<frmAbout>());
    // Sets the tool window opener back to empty.
    setToolWindowOpener({});
}

} // namespace
} // namespace kf
