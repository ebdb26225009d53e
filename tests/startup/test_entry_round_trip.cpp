// From log-in to a saved entry and back: the windows a user goes through, two starts
#include "EntryFixtures.h"
#include "StartupFixture.h"
#include "mainwindow/CloseCommand.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmView.h"
#include "startup/frmLogin.h"
#include "storage/EntryArray.h"

#include <QTest>
#include <QTimer>

namespace kf {
namespace {

class EntryRoundTrip : public test::StartupTest
{
protected:
    ~EntryRoundTrip() override
    {
        Entries.clear();
        CurrentEntry = PasswordEntry();
    }
    // A start as far as the main window: the log-in enters the only profile by itself.
    frmMain &startToMainWindow()
    {
        Forms::get<frmLogin>().show();
        frmMain &main = Forms::get<frmMain>();
        EXPECT_TRUE(main.isLoaded() && main.window()->isVisible());
        return main;
    }
    // What a termination request does, then a new process.
    void endAndStartAgain()
    {
        try {
            RunCloseCommand();
        } catch (const test::ProcessEnded &ended) {
            EXPECT_EQ(ended.code, 0);
        }
        Forms::resetForTests();
        platform::releaseInstanceLockForTests();
        Entries.clear();
        CurrentEntry = PasswordEntry();
    }
};

TEST_F(EntryRoundTrip, EntryAddedThroughTheWindowsIsListedAtTheNextStart)
{
    frmMain &main = startToMainWindow();
    EXPECT_EQ(main.lstResults->count(), 0);
    QTimer::singleShot(0, [] {
        frmView &dialog = Forms::get<frmView>();
        QTest::keyClicks(dialog.txtDetails, "Shop");
        QTest::keyClick(dialog.txtDetails, Qt::Key_Tab);
        QTest::keyClicks(dialog.txtFullName, "me@shop");
        QTest::keyClicks(dialog.txtAge, "s3cret");
        QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
    });
    QTest::mouseClick(main.Command9, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    EXPECT_EQ(main.lstResults->count(), 1);
    endAndStartAgain();

    frmMain &again = startToMainWindow();
    ASSERT_EQ(again.lstResults->count(), 1);
    EXPECT_EQ(again.lstResults->item(0)->text(), "Shop");
    again.lstResults->setCurrentRow(0);
    EXPECT_EQ(again.txtFullName->text(), "me@shop");
    EXPECT_EQ(again.txtAge->text(), "s3cret");
    EXPECT_EQ(again.StatusPanel1->text(), "1 " + LanguageText(203));
}

} // namespace
} // namespace kf
