// A profile made by the add-profile dialog is entered through the log-in window with its password
#include "IncomingText.h"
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

    // A password pasted with a line break is hashed with it, at the add and at the log-in.
    const struct
    {
        QString name;
        QString password;
        QString wrong;
        bool pasted;
    } cases[] = {{QString::fromUtf8("Żaneta"), "Tajne 1", "tajne 1", false},
                 {"Pasted", "Tajne\r\n1", "Tajne", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Forms::resetForTests();
        boxes.clear();
        const auto enter = [&c](QLineEdit *box, const QString &password) {
            if (c.pasted)
                test::bringIn(box, test::Incoming::Paste, password);
            else
                QTest::keyClicks(box, password);
        };
        OpenSettingsWindow();
        frmSettings &settings = Forms::get<frmSettings>();
        QTimer::singleShot(0, [&] {
            frmNewUser &dialog = Forms::get<frmNewUser>();
            dialog.Text1->setText(c.name);
            enter(dialog.Text2, c.password);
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
        const int row = login.Combo1->findText(c.name);
        ASSERT_GE(row, 0);
        login.Combo1->setCurrentIndex(row);
        login.Text2->setText(c.wrong);
        login.Command1_Click();
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(185)});
        login.Text2->clear();
        enter(login.Text2, c.password);
        login.Command1_Click();
        EXPECT_FALSE(login.isLoaded());
        EXPECT_EQ(config("current"), c.name);
        ASSERT_TRUE(Forms::isLoaded<frmMain>());
        EXPECT_TRUE(Forms::get<frmMain>().window()->isVisible());
    }
}

} // namespace
} // namespace kf
