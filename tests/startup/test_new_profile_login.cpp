// A profile made by the add-profile dialog is entered through the log-in window with its password
#include "StartupFixture.h"
#include "mainwindow/frmMain.h"
#include "settings/frmNewUser.h"
#include "settings/frmSettings.h"
#include "startup/frmLogin.h"

#include <QTest>
#include <QTimer>

namespace kf {
namespace {

class NewProfileLogin : public test::StartupTest
{
};

TEST_F(NewProfileLogin, TheLogInAcceptsTheProfileWithItsPassword)
{
    // With a password, so that the log-in window waits for a choice.
    makeProfile(AdminProfile, "admin");
    listProfiles({AdminProfile});
    setConfig("current", AdminProfile);
    setConfig("default", AdminProfile);

    OpenSettingsWindow();
    frmSettings &settings = Forms::get<frmSettings>();
    QTimer::singleShot(0, [] {
        frmNewUser &dialog = Forms::get<frmNewUser>();
        dialog.Text1->setText(QString::fromUtf8("Żaneta"));
        QTest::keyClicks(dialog.Text2, "Tajne 1");
        QTest::keyClick(dialog.Text2, Qt::Key_Return);
    });
    QTest::mouseClick(settings.Command8, Qt::LeftButton);
    ASSERT_FALSE(Forms::isLoaded<frmNewUser>());
    ASSERT_TRUE(boxes.boxes().empty());

    // The next start of the program.
    Forms::resetForTests();
    frmLogin &login = Forms::get<frmLogin>();
    login.show();
    ASSERT_TRUE(login.isLoaded());
    const int row = login.Combo1->findText(QString::fromUtf8("Żaneta"));
    ASSERT_GE(row, 0);
    login.Combo1->setCurrentIndex(row);
    login.Text2->setText("tajne 1");
    login.Command1_Click();
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(185)});
    login.Text2->setText("Tajne 1");
    login.Command1_Click();
    EXPECT_FALSE(login.isLoaded());
    EXPECT_EQ(config("current"), QString::fromUtf8("Żaneta"));
    ASSERT_TRUE(Forms::isLoaded<frmMain>());
    EXPECT_TRUE(Forms::get<frmMain>().window()->isVisible());
}

} // namespace
} // namespace kf
