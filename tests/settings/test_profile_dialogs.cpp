// Add-profile dialog, password reminder and password change, opened from the settings window
#include "BlockedFile.h"
#include "IncomingText.h"
#include "SettingsFixture.h"
#include "WhileFormOpen.h"
#include "platform/CodePage.h"
#include "settings/frmNewUser.h"
#include "settings/frmPassChange.h"
#include "settings/frmPassRemind.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace kf {
namespace {

using Kind = platform::BoxKind;

class ProfileDialogs : public test::SettingsTest
{
protected:
    // Opens the add dialog from the settings window and runs `inside` while it is open.
    void addDialog(frmSettings &s, const std::function<void(frmNewUser &)> &inside)
    {
        test::whileFormOpen<frmNewUser>(s.Command8, inside);
    }
    static void type(frmNewUser &d, const QString &name, const QString &password,
                     const QString &question = {}, const QString &answer = {}, const QString &email = {})
    {
        d.Text1->setText(name);
        d.Text2->setText(password);
        d.Text3->setText(question);
        d.Text5->setText(answer);
        d.Text4->setText(email);
    }
};

TEST_F(ProfileDialogs, AddRefusesInvalidAndListedNamesAndKeepsTheBoxes)
{
    frmSettings &s = openSettings();
    const QString refused[] = {"",    AdminProfile, "administrator", " Ola",
                               "a/b", "..",         "Ola\"",         QString(255, 'x')};
    addDialog(s, [&](frmNewUser &d) {
        EXPECT_EQ(d.window()->windowTitle(), LanguageText(250));
        EXPECT_TRUE(d.Command2->isDefault());
        EXPECT_EQ(d.Text2->echoMode(), QLineEdit::Normal);
        for (const QString &name : refused) {
            boxes.clear();
            type(d, name, "pw");
            QTest::mouseClick(d.Command2, Qt::LeftButton);
            ASSERT_EQ(boxes.boxes().size(), 1u) << name.toStdString();
            EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
            EXPECT_EQ(boxes.boxes()[0].text, LanguageText(249));
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.Text1->text(), name);
        }
        // A password the files cannot hold would hash as its "?" form.
        boxes.clear();
        platform::setCodePageForTests(1250);
        type(d, "Ola", QString::fromUtf8("pw✓"));
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, LanguageText(331).arg("Password", QString::fromUtf8("✓")));
    });
    EXPECT_EQ(listed(s), QStringList{AdminProfile});
    EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), "Administrator\r\n");
    EXPECT_FALSE(folderExists("Ola"));
}

TEST_F(ProfileDialogs, AddCreatesTheProfileAndAppendsItToTheList)
{
    makeProfile("Jan");
    listProfiles({AdminProfile, "Jan"});
    test::writeAll(env.programFolder() + "/dummy.dat", "template");
    frmSettings &s = openSettings();
    select(s, AdminProfile);
    addDialog(s, [&](frmNewUser &d) {
        type(d, QString::fromUtf8("Łucja"), "pw", "Colour?", "blue", "l@example.org");
        QTest::keyClick(d.Text4, Qt::Key_Return);
    });
    EXPECT_TRUE(boxes.boxes().empty());
    const QString name = QString::fromUtf8("Łucja");
    EXPECT_EQ(listed(s), (QStringList{AdminProfile, "Jan", name}));
    EXPECT_EQ(s.Label10->text(), AdminProfile);
    EXPECT_EQ(platform::fromAnsi(test::readAll(DataFolder() + "users.txt")),
              "Administrator\r\nJan\r\n" + name + "\r\n");
    EXPECT_EQ(setting(name, "password"), MD5Hex("pw"));
    EXPECT_EQ(setting(name, "question"), "Colour?");
    EXPECT_EQ(setting(name, "answer"), MD5Hex("blue"));
    EXPECT_EQ(setting(name, "email"), "l@example.org");
    EXPECT_EQ(test::readAll(DataFolder() + name + "/dummy.dat"), "template");
}

TEST_F(ProfileDialogs, AnAddWhoseMarkerFailsTakesTheProfileBackAndLeavesTheList)
{
    // A folder of the same name is reused; here its marker cannot be written.
    ASSERT_TRUE(CreateFolderPath(DataFolder() + "Jan/dummy.dat"));
    frmSettings &s = openSettings();
    addDialog(s, [&](frmNewUser &d) {
        type(d, "Jan", "pw");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(LanguageText(335) + "\r\nError #"));
        EXPECT_TRUE(d.isLoaded());
    });
    EXPECT_EQ(listed(s), QStringList{AdminProfile});
    EXPECT_EQ(test::readAll(DataFolder() + "users.txt"), "Administrator\r\n");
    EXPECT_TRUE(folderExists("Jan"));
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + "Jan/settings.txt"));
}

// Without its line in users.txt the profile would never be offered at the log-in.
TEST_F(ProfileDialogs, AnAddWhoseListCannotBeWrittenIsTakenBack)
{
    frmSettings &s = openSettings();
    // users.txt cannot be replaced while a folder stands in its place.
    const QString list = DataFolder() + "users.txt";
    ASSERT_TRUE(QFile::remove(list));
    ASSERT_TRUE(CreateFolderPath(list));
    ASSERT_TRUE(CreateFolderPath(DataFolder() + "Kept"));
    for (const QString name : {"Jan", "Kept"}) {
        SCOPED_TRACE(name.toStdString());
        boxes.clear();
        addDialog(s, [&](frmNewUser &d) {
            type(d, name, "pw");
            QTest::mouseClick(d.Command2, Qt::LeftButton);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
            EXPECT_EQ(boxes.boxes()[0].text, LanguageText(335) + "\r\nError #75: Path/File access error");
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.Text1->text(), name);
        });
        EXPECT_EQ(listed(s), QStringList{AdminProfile});
    }
    // A folder the add made goes again; one that was there stays as it was, empty.
    EXPECT_FALSE(folderExists("Jan"));
    EXPECT_TRUE(QDir(DataFolder() + "Kept").isEmpty());
}

// An unlisted folder can still hold a profile (after a lost list or a failed delete): a new
// profile there would open its entries with a new password.
TEST_F(ProfileDialogs, AddRefusesAFolderThatHoldsAProfilesFile)
{
    frmSettings &s = openSettings();
    for (const QString file : {"dummy.dat", "list.dat", "settings.txt", "cfg.txt"}) {
        SCOPED_TRACE(file.toStdString());
        test::writeAll(DataFolder() + "Ola/" + file, "old");
        boxes.clear();
        addDialog(s, [&](frmNewUser &d) {
            type(d, "Ola", "pw");
            QTest::mouseClick(d.Command2, Qt::LeftButton);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
            EXPECT_EQ(boxes.boxes()[0].text, LanguageText(249));
            EXPECT_TRUE(d.isLoaded());
        });
        EXPECT_EQ(QDir(DataFolder() + "Ola").entryList(QDir::Files), QStringList{file});
        EXPECT_EQ(test::readAll(DataFolder() + "Ola/" + file), "old");
        ASSERT_TRUE(QFile::remove(DataFolder() + "Ola/" + file));
    }
    EXPECT_EQ(listed(s), QStringList{AdminProfile});

    // The emptied folder may be used.
    addDialog(s, [&](frmNewUser &d) {
        type(d, "Ola", "pw");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
    });
    EXPECT_EQ(listed(s), (QStringList{AdminProfile, "Ola"}));
    EXPECT_EQ(setting("Ola", "password"), MD5Hex("pw"));
}

TEST_F(ProfileDialogs, ReminderChecksTheAnswerAndNeverShowsTheDigest)
{
    makeProfile("Jan", "pw", "blue");
    WriteIniValue("settings", "question", "<b>Colour?</b>", DataFolder() + "Jan/settings.txt");
    makeProfile("Ola");
    listProfiles({AdminProfile, "Jan", "Ola"});
    frmSettings &s = openSettings();
    select(s, "Jan");
    QTest::mouseClick(s.Command12, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPassRemind>());
    frmPassRemind &r = Forms::get<frmPassRemind>();
    EXPECT_EQ(r.window()->parentWidget(), s.window());
    EXPECT_EQ(r.Label4->text(), "Jan");
    EXPECT_EQ(r.Label1->text(), "<b>Colour?</b>");
    EXPECT_EQ(r.Label1->textFormat(), Qt::PlainText);

    r.Text1->setText("Blue");
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    EXPECT_EQ(boxes.boxes().back().kind, Kind::Plain);
    EXPECT_EQ(boxes.boxes().back().text, LanguageText(265));
    EXPECT_TRUE(r.isLoaded());

    // A second request brings the same window forward with what was typed.
    select(s, "Ola");
    QTest::mouseClick(s.Command12, Qt::LeftButton);
    EXPECT_EQ(r.Label4->text(), "Jan");
    EXPECT_EQ(r.Text1->text(), "Blue");

    r.Text1->setText("blue");
    QTest::keyClick(r.Text1, Qt::Key_Return);
    EXPECT_EQ(boxes.boxes().back().text, LanguageText(264));
    EXPECT_FALSE(boxes.boxes().back().text.contains(MD5Hex("pw")));
    EXPECT_FALSE(r.isLoaded());

    // A profile without a stored answer refuses every answer, the empty one too.
    QTest::mouseClick(s.Command12, Qt::LeftButton);
    ASSERT_TRUE(r.isLoaded());
    EXPECT_EQ(r.Label4->text(), "Ola");
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    EXPECT_EQ(boxes.boxes().back().text, LanguageText(265));
}

TEST_F(ProfileDialogs, ChangePasswordOnlyForTheCurrentProfile)
{
    makeProfile("Jan", "pw");
    listProfiles({AdminProfile, "Jan"});
    frmSettings &s = openSettings();
    select(s, "Jan");
    QTest::mouseClick(s.Command11, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Information);
    EXPECT_EQ(boxes.boxes()[0].text, LanguageText(293));
    EXPECT_FALSE(Forms::isLoaded<frmPassChange>());
}

TEST_F(ProfileDialogs, ChangeChecksTheCurrentPasswordAndWritesTheNewCredentials)
{
    struct Case
    {
        const char *what;
        QString stored; // "" for a profile without a password
        QString wrong;  // refused current password
        QString right;
    };
    const Case cases[] = {
        {"with a password", "old", "Old", "old"},
        {"without a password", "", "x", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::resetForTests();
        boxes.clear();
        QFile::remove(DataFolder() + "Administrator/settings.txt");
        makeProfile(AdminProfile, c.stored, "blue");
        const QString file = DataFolder() + "Administrator/settings.txt";
        WriteIniValue("settings", "question", "Pet?", file);
        WriteIniValue("settings", "email", "a@example.org", file);

        frmSettings &s = openSettings();
        ASSERT_EQ(s.Label10->text(), AdminProfile);
        QTest::mouseClick(s.Command11, Qt::LeftButton);
        ASSERT_TRUE(Forms::isLoaded<frmPassChange>());
        frmPassChange &w = Forms::get<frmPassChange>();
        EXPECT_EQ(w.window()->parentWidget(), s.window());
        EXPECT_EQ(w.Label1->text(), AdminProfile);
        EXPECT_EQ(w.Text3->text(), "Pet?");
        EXPECT_EQ(w.Text4->text(), "a@example.org");
        EXPECT_EQ(w.Text1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w.Text2->echoMode(), QLineEdit::Normal);

        w.Text1->setText(c.wrong);
        w.Text2->setText("new");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(257)});
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(setting(AdminProfile, "password"), c.stored.isEmpty() ? "" : MD5Hex(c.stored));

        // A second request keeps what was typed.
        QTest::mouseClick(s.Command11, Qt::LeftButton);
        EXPECT_EQ(w.Text2->text(), "new");

        // A new question, and the answer box left empty: the stored answer stays.
        w.Text1->setText(c.right);
        w.Text3->setText("Town?");
        QTest::keyClick(w.Text4, Qt::Key_Return);
        EXPECT_EQ(boxes.boxes().back().kind, Kind::Information);
        EXPECT_EQ(boxes.boxes().back().text, LanguageText(258));
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(setting(AdminProfile, "password"), MD5Hex("new"));
        EXPECT_EQ(setting(AdminProfile, "question"), "Town?");
        EXPECT_EQ(setting(AdminProfile, "answer"), MD5Hex("blue"));
        EXPECT_EQ(setting(AdminProfile, "email"), "a@example.org");

        // The reminder still takes the old answer, and never an empty one.
        boxes.clear();
        QTest::mouseClick(s.Command12, Qt::LeftButton);
        frmPassRemind &r = Forms::get<frmPassRemind>();
        EXPECT_EQ(r.Label1->text(), "Town?");
        r.Text1->setText("");
        QTest::mouseClick(r.Command1, Qt::LeftButton);
        r.Text1->setText("blue");
        QTest::mouseClick(r.Command1, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), (QStringList{LanguageText(265), LanguageText(264)}));
    }
}

// Name, question and e-mail address take the first line of text from outside; the boxes whose
// text is only hashed keep all of it, so that a password pasted with its line break still opens.
TEST_F(ProfileDialogs, OneLineBoxesKeepTheFirstLineButHashedBoxesKeepAll)
{
    const QString incoming = "first\r\nsecond";
    const auto check = [&](const char *window, std::initializer_list<QLineEdit *> firstLineBoxes,
                           std::initializer_list<QLineEdit *> hashedBoxes) {
        for (test::Incoming how : test::EveryIncoming) {
            for (QLineEdit *box : firstLineBoxes) {
                SCOPED_TRACE(testing::Message()
                             << window << ": " << test::incomingName(how) << " at " << box->y());
                box->clear();
                test::bringIn(box, how, incoming);
                EXPECT_EQ(box->text(), "first");
            }
            // Offscreen has no X selection for Qt's own middle-button paste.
            if (how == test::Incoming::MiddleButton)
                continue;
            for (QLineEdit *box : hashedBoxes) {
                SCOPED_TRACE(testing::Message()
                             << window << ": " << test::incomingName(how) << " at " << box->y());
                box->clear();
                test::bringIn(box, how, incoming);
                EXPECT_EQ(box->text(), incoming);
            }
        }
    };
    makeProfile(AdminProfile, "pw", "blue");
    frmSettings &s = openSettings();
    addDialog(s, [&](frmNewUser &d) { check("add", {d.Text1, d.Text3, d.Text4}, {d.Text2, d.Text5}); });

    QTest::mouseClick(s.Command11, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPassChange>());
    frmPassChange &w = Forms::get<frmPassChange>();
    check("change", {w.Text3, w.Text4}, {w.Text1, w.Text2, w.Text5});

    select(s, AdminProfile);
    QTest::mouseClick(s.Command12, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPassRemind>());
    check("reminder", {}, {Forms::get<frmPassRemind>().Text1});
}

// The change writes its values together: a value the file cannot hold, or a file that cannot be
// written, leaves the old password, question, answer and e-mail address in place and says why.
TEST_F(ProfileDialogs, ChangeWritesAllFourValuesOrNone)
{
    makeProfile(AdminProfile, "old", "blue");
    const QString file = DataFolder() + "Administrator/settings.txt";
    WriteIniValue("settings", "question", "Pet?", file);
    WriteIniValue("settings", "email", "a@example.org", file);
    test::writeAll(file, test::readAll(file) + "; kept\r\nextra=1\r\n");
    const QByteArray before = test::readAll(file);

    frmSettings &s = openSettings();
    QTest::mouseClick(s.Command11, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPassChange>());
    frmPassChange &w = Forms::get<frmPassChange>();
    w.Text1->setText("old");
    w.Text2->setText("new");
    w.Text5->setText("red");
    w.Text3->setText("Q1\nQ2");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(),
              QStringList{LanguageText(194) + "\r\nError #5: Invalid procedure call or argument"});
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(test::readAll(file), before);

    // The same question pasted: its first line is stored, with the other three values.
    boxes.clear();
    w.Text3->clear();
    test::bringIn(w.Text3, test::Incoming::Paste, "Q1\nQ2");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(258)});
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(test::readAll(file), "[settings]\r\npassword=" + MD5Hex("new").toLatin1() +
                                       "\r\nanswer=" + MD5Hex("red").toLatin1() +
                                       "\r\nquestion=Q1\r\nemail=a@example.org\r\n" +
                                       "; kept\r\nextra=1\r\n");

    // A file that cannot be replaced (a folder stands in its place, so no password is stored):
    // the box says why and the window stays with what was typed.
    const test::BlockedFile blocked(file, test::BlockedFile::How::FolderInPlace);
    ASSERT_TRUE(blocked.isSet());
    boxes.clear();
    QTest::mouseClick(s.Command11, Qt::LeftButton);
    ASSERT_TRUE(Forms::isLoaded<frmPassChange>());
    frmPassChange &again = Forms::get<frmPassChange>();
    again.Text2->setText("new");
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
    EXPECT_EQ(boxes.boxes()[0].text, LanguageText(194) + "\r\nError #75: Path/File access error");
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(again.Text2->text(), "new");
    EXPECT_TRUE(QFileInfo(file).isDir());
}

} // namespace
} // namespace kf
