// Portable copy on a removable drive: the page's status, install, uninstall, autorun ownership
#include "DiskFixtures.h"
#include "UsbDriveFixture.h"
#include "platform/Drives.h"
#include "settings/UsbDrivesPage.h"
#include "settings/UsbInstall.h"

#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <utility>

namespace kf {
namespace {

using platform::BoxKind;
using test::readAll;
using test::writeAll;

class UsbInstall : public test::UsbDriveTest
{
protected:
    UsbDrivesPage &loadPage()
    {
        page = std::make_unique<UsbDrivesPage>();
        page->show();
        page->Form_Load();
        return *page;
    }
    void expectStatus(bool installed)
    {
        EXPECT_EQ(page->Label5->text(), LanguageText(installed ? 301 : 302));
        EXPECT_EQ(page->Label5->palette().color(QPalette::WindowText),
                  installed ? QColor(0, 128, 0) : QColor(255, 0, 0));
        EXPECT_EQ(page->Command5->isEnabled(), !installed);
        EXPECT_EQ(page->Command9->isEnabled(), installed);
    }
    // What the install puts on a drive, by path on the drive, with the bytes of its source.
    std::map<QString, QByteArray> expectedCopy() const
    {
        std::map<QString, QByteArray> files = {
            {"autorun.inf", readAll(program("usb/autorun.inf"))},
            {"OrvKfold/kfold.ico", readAll(program("usb/kfold.ico"))},
            {"OrvKfold/usb.inf", readAll(program("usb/usb.inf"))},
            {"OrvKfold/orv_kfold", "portable program"},
            {"OrvKfold/orv_kfold.exe.manifest", readAll(program("orv_kfold.exe.manifest"))},
            {"OrvKfold/dummy.dat", readAll(program("dummy.dat"))},
            {"OrvKfold/users.txt", readAll(program("users.txt"))},
        };
        for (const QString folder : {"languages", "images"}) {
            for (const auto &[path, bytes] : filesUnder(program(folder)))
                files["OrvKfold/" + folder + "/" + path] = bytes;
        }
        return files;
    }

    // Takes the stick away while a copy runs. Unmounted: its mount-point folder goes with it.
    // MountPointStays: the folder stays behind, empty, and the stick is no longer listed.
    // RightAfterCheck: it goes the moment after the drive was found there.
    enum class Pull { Unmounted, MountPointStays, RightAfterCheck };
    void pull(Pull how)
    {
        if (how == Pull::RightAfterCheck) {
            // The drive list is asked only after the root was found to be a folder.
            platform::setDrivesHandler([this, first = true]() mutable {
                if (std::exchange(first, false))
                    QDir(stick()).removeRecursively();
                return std::vector<platform::Drive>{{stick(), {}}, {card(), {}}};
            });
            return;
        }
        ASSERT_TRUE(QDir(stick()).removeRecursively());
        if (how == Pull::MountPointStays) {
            QDir().mkpath(stick());
            offerDrives(card());
        }
    }
    // Pulls the stick when the copy reaches `target` (a path on the stick).
    void pullAt(const QString &target, Pull how)
    {
        setUsbItemHook([this, at = stick() + "/" + target, how](const QString &item) {
            if (item == at)
                pull(how);
        });
    }
    void expectStickPulled(Pull how)
    {
        if (how == Pull::MountPointStays)
            EXPECT_TRUE(QDir(stick()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        else
            EXPECT_FALSE(QFileInfo::exists(stick())) << "the stick's root was made again";
    }
    // A fresh stick and card, both offered.
    void replug()
    {
        setUsbItemHook({});
        platform::setDrivesHandler({});
        QDir(stick()).removeRecursively();
        QDir().mkpath(stick());
        offerDrives(stick() + ":" + card());
        boxes.clear();
    }
    ~UsbInstall() override
    {
        setUsbItemHook({});
        platform::setDrivesHandler({});
    }

    std::unique_ptr<UsbDrivesPage> page;
};

TEST_F(UsbInstall, InstallCopiesTheWholeListAndUninstallRemovesIt)
{
    loadPage();
    ASSERT_EQ(page->Drive1->count(), 2);
    EXPECT_EQ(page->Drive1->currentText(), stick());
    EXPECT_EQ(page->currentDrive(), stick());
    EXPECT_EQ(page->Label6->text(), LanguageText(326));
    EXPECT_EQ(page->Command5->text(), LanguageText(330));
    EXPECT_EQ(page->Command9->text(), LanguageText(328));
    EXPECT_TRUE(page->Label2->isHidden());
    expectStatus(false);

    QTest::mouseClick(page->Command5, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Information);
    EXPECT_EQ(boxes.boxes()[0].text, LanguageText(298));
    expectStatus(true);
    const auto copied = filesUnder(stick());
    EXPECT_EQ(copied, expectedCopy());
    // All three languages and the pictures travel with the copy.
    EXPECT_TRUE(copied.count("OrvKfold/languages/Deutsch/Deutsch.txt"));
    EXPECT_TRUE(copied.count("OrvKfold/images/splash.png"));
    EXPECT_TRUE(QFileInfo(stick() + "/OrvKfold/orv_kfold").isExecutable());
    // The other drive is untouched and shows no copy.
    page->Drive1->setCurrentIndex(1);
    expectStatus(false);
    EXPECT_TRUE(filesUnder(card()).empty());
    page->Drive1->setCurrentIndex(0);
    expectStatus(true);

    // A used copy has its data folder beside it: it goes too, without a question.
    writeAll(stick() + "/OrvKfold/Orv Studios/Keyfold 2008/data/users.txt", "Administrator\r\n");
    boxes.clear();
    QTest::mouseClick(page->Command9, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(303)});
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Information);
    expectStatus(false);
    EXPECT_TRUE(QDir(stick()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(UsbInstall, AutorunIsWrittenAndDeletedOnlyWhenItIsOurs)
{
    const QByteArray ours = readAll(program("usb/autorun.inf"));
    const QByteArray foreign = "[autorun]\r\nopen=other.exe\r\n";
    struct Case
    {
        const char *name;
        std::optional<QByteArray> before;
        std::optional<QByteArray> afterInstall;
        std::optional<QByteArray> afterUninstall;
    };
    const Case cases[] = {
        {"none", std::nullopt, ours, std::nullopt},
        {"ours", ours, ours, std::nullopt},
        {"foreign", foreign, foreign, foreign},
        {"ours with one byte more", ours + "\n", ours + "\n", ours + "\n"},
    };
    const QString autorun = stick() + "/autorun.inf";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(autorun);
        if (c.before)
            writeAll(autorun, *c.before);
        EXPECT_EQ(AutorunIsOurs(stick()), c.before == ours);
        ASSERT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);
        EXPECT_EQ(QFile::exists(autorun) ? std::optional(readAll(autorun)) : std::nullopt, c.afterInstall);
        EXPECT_TRUE(PortableCopyInstalled(stick()));
        ASSERT_EQ(UninstallPortableCopy(listed(stick())), UsbOutcome::Done);
        EXPECT_EQ(QFile::exists(autorun) ? std::optional(readAll(autorun)) : std::nullopt, c.afterUninstall);
        EXPECT_FALSE(QFileInfo::exists(stick() + "/OrvKfold"));
    }
}

TEST_F(UsbInstall, MissingSourceStopsTheInstallAndKeepsTheStatus)
{
    QFile::remove(program("orv_kfold.exe.manifest"));
    loadPage();
    QTest::mouseClick(page->Command5, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.boxes()[0].text, LanguageText(300));
    // What was copied before the missing file stays; nothing after it was made.
    std::set<QString> paths;
    for (const auto &[path, bytes] : filesUnder(stick()))
        paths.insert(path);
    EXPECT_EQ(paths, (std::set<QString>{"autorun.inf", "OrvKfold/kfold.ico", "OrvKfold/usb.inf",
                                        "OrvKfold/orv_kfold"}));
    // The status is not refreshed after a failure; the next drive change finds the marker.
    expectStatus(false);
    page->Drive1->setCurrentIndex(1);
    page->Drive1->setCurrentIndex(0);
    expectStatus(true);
}

TEST_F(UsbInstall, ExistingFolderWithoutMarkerIsReused)
{
    writeAll(stick() + "/OrvKfold/orv_kfold", "old program");
    writeAll(stick() + "/OrvKfold/notes.txt", "kept");
    loadPage();
    expectStatus(false);
    QTest::mouseClick(page->Command5, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(298)});
    expectStatus(true);
    EXPECT_EQ(readAll(stick() + "/OrvKfold/orv_kfold"), "portable program");
    EXPECT_EQ(readAll(stick() + "/OrvKfold/notes.txt"), "kept");
}

TEST_F(UsbInstall, DriveThatIsNotThereGivesNotReady)
{
    // Listed but absent, as a reader without a card: no copy, Install offered, then 299.
    offerDrives(env.root() + "/absent:" + stick());
    loadPage();
    expectStatus(false);
    QTest::mouseClick(page->Command5, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(299)});
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/absent"));
    expectStatus(false);

    // A stick pulled out after it was chosen; uninstall the same.
    ASSERT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);
    page->Drive1->setCurrentIndex(1);
    expectStatus(true);
    ASSERT_TRUE(QDir(stick()).removeRecursively());
    boxes.clear();
    QTest::mouseClick(page->Command9, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(299)});
    EXPECT_FALSE(QFileInfo::exists(stick()));
    EXPECT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::DriveNotReady);
    EXPECT_FALSE(QFileInfo::exists(stick()));
}

// The stick goes in the middle of the copy: nothing is made again in its place, and the install
// reports a drive that is not ready.
TEST_F(UsbInstall, StickPulledDuringInstallStopsWithNotReady)
{
    const struct
    {
        const char *at;
        Pull how;
    } cases[] = {
        {"OrvKfold/images", Pull::Unmounted},
        {"OrvKfold/languages/English", Pull::MountPointStays},
        {"OrvKfold/languages/Polish", Pull::RightAfterCheck},
        {"OrvKfold", Pull::RightAfterCheck},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        replug();
        loadPage();
        pullAt(c.at, c.how);
        QTest::mouseClick(page->Command5, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, LanguageText(299));
        EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
        expectStickPulled(c.how);
    }
}

TEST_F(UsbInstall, StickPulledDuringUninstallIsNotReportedAsRemoved)
{
    for (const Pull how : {Pull::Unmounted, Pull::MountPointStays}) {
        SCOPED_TRACE(int(how));
        replug();
        ASSERT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);
        loadPage();
        expectStatus(true);
        pullAt(PortableFolderName, how);
        QTest::mouseClick(page->Command9, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, LanguageText(299));
        EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    }
}

// A stick unmounted from the folder the list names leaves that folder behind, empty, on the
// computer's own disk: from then on the drive is not ready, nothing is put into the folder and
// nothing is reported removed. The stick here is a folder on another file system (/dev/shm) that
// the listed folder leads to while it is mounted.
TEST_F(UsbInstall, UnmountedStickIsNotReadyThoughItsMountPointStays)
{
    QTemporaryDir medium(QStringLiteral("/dev/shm/keyfold-stick-XXXXXX"));
    if (!medium.isValid() || test::deviceOf(medium.path()) == test::deviceOf(env.root()))
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    const auto mount = [&] {
        QDir(stick()).removeRecursively();
        ASSERT_TRUE(QFile::link(medium.path(), stick()));
    };
    const auto unmount = [&] {
        ASSERT_TRUE(QFile::remove(stick()));
        ASSERT_TRUE(QDir().mkpath(stick()));
    };
    const struct
    {
        const char *name;
        bool installed;     // a copy on the stick before
        const char *during; // unmounted when the copy reaches this item; before the click when null
    } cases[] = {
        {"install after the unmount", false, nullptr},
        {"install, unmounted in the middle", false, "OrvKfold/languages/English"},
        {"uninstall after the unmount", true, nullptr},
        {"uninstall, unmounted in the middle", true, "OrvKfold"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        replug();
        QDir(medium.path()).removeRecursively();
        QDir().mkpath(medium.path());
        mount();
        if (c.installed) {
            ASSERT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);
        }
        loadPage();
        expectStatus(c.installed);
        if (c.during) {
            setUsbItemHook([&, at = stick() + "/" + c.during](const QString &item) {
                if (item == at)
                    unmount();
            });
        } else {
            unmount();
        }
        QTest::mouseClick(c.installed ? page->Command9 : page->Command5, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, LanguageText(299));
        EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
        EXPECT_TRUE(QDir(stick()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        EXPECT_FALSE(QFileInfo(stick()).isSymLink());
        if (c.installed) {
            EXPECT_TRUE(PortableCopyInstalled(medium.path())) << "the stick's copy is still there";
        }
    }
}

// An autorun.inf larger than the program's own is not ours, and neither the install nor the
// uninstall reads it into memory to find that out.
TEST_F(UsbInstall, LargeAutorunIsNotOursAndIsNotRead)
{
    const QString autorun = stick() + "/autorun.inf";
    const qint64 size = qint64(256) << 20;
    test::makeSparseFile(autorun, size);
    const qint64 rise = test::peakMemoryRise([&] {
        EXPECT_FALSE(AutorunIsOurs(stick()));
        EXPECT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);
        EXPECT_EQ(UninstallPortableCopy(listed(stick())), UsbOutcome::Done);
    });
    EXPECT_LT(rise, qint64(32) << 20);
    EXPECT_EQ(QFileInfo(autorun).size(), size);
    EXPECT_FALSE(QFileInfo::exists(stick() + "/OrvKfold"));
}

// A folder of the copy that is a link would take the files off the drive: the install refuses
// it. A link where a file goes is replaced by the file.
TEST_F(UsbInstall, LinksOnTheDriveAreNotFollowed)
{
    const QString outside = env.root() + "/outside";
    const struct
    {
        const char *link; // on the stick
        const char *to;   // below env.root()
        UsbOutcome outcome;
    } cases[] = {
        {"OrvKfold", "outside", UsbOutcome::Failed},
        {"OrvKfold", "stick/elsewhere", UsbOutcome::Failed},
        {"OrvKfold/languages", "outside", UsbOutcome::Failed},
        {"OrvKfold/images", "outside", UsbOutcome::Failed},
        {"OrvKfold/languages/Polish", "outside", UsbOutcome::Failed},
        {"OrvKfold/usb.inf", "outside/usb.inf", UsbOutcome::Done},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        replug();
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
        QDir().mkpath(stick() + "/elsewhere");
        QDir().mkpath(QFileInfo(stick() + "/" + c.link).path());
        writeAll(outside + "/usb.inf", "someone else's");
        ASSERT_TRUE(QFile::link(env.root() + "/" + c.to, stick() + "/" + c.link));
        test::runAsOrdinaryUser(env, [&] {
            QFile::setPermissions(outside + "/usb.inf", QFile::ReadOwner); // not ours to write
            EXPECT_EQ(InstallPortableCopy(listed(stick())), c.outcome);
        });
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"usb.inf"});
        EXPECT_EQ(readAll(outside + "/usb.inf"), "someone else's");
        EXPECT_TRUE(QDir(stick() + "/elsewhere").isEmpty());
        if (c.outcome == UsbOutcome::Done) {
            EXPECT_FALSE(QFileInfo(stick() + "/" + c.link).isSymLink());
            EXPECT_EQ(filesUnder(stick()).at(c.link), readAll(program("usb/usb.inf")));
        }
    }
}

TEST_F(UsbInstall, NoDriveOfferedDisablesBothButtons)
{
    offerDrives("");
    loadPage();
    EXPECT_EQ(page->Drive1->count(), 0);
    EXPECT_EQ(page->currentDrive(), QString());
    EXPECT_EQ(page->Label5->text(), LanguageText(302));
    EXPECT_EQ(page->Label5->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(page->Command5->isEnabled());
    EXPECT_FALSE(page->Command9->isEnabled());
    EXPECT_TRUE(PortableInstallSteps(env.programFolder(), QString()).empty());
    EXPECT_EQ(InstallPortableCopy({}), UsbOutcome::DriveNotReady);
    EXPECT_EQ(PortableCopyFolder(QString()), QString());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(UsbInstall, PortableModeShowsOnlyTheNotice)
{
    PortableMode = true;
    loadPage();
    EXPECT_FALSE(page->Label2->isHidden());
    EXPECT_EQ(page->Label2->text(), LanguageText(329));
    for (QWidget *control : {static_cast<QWidget *>(page->Label6), static_cast<QWidget *>(page->Drive1),
                             static_cast<QWidget *>(page->Label4), static_cast<QWidget *>(page->Label5),
                             static_cast<QWidget *>(page->Command5), static_cast<QWidget *>(page->Command9)})
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
}

TEST_F(UsbInstall, ReadOnlyDriveFailsWithoutNotReady)
{
    ASSERT_EQ(InstallPortableCopy(listed(card())), UsbOutcome::Done);
    test::runAsOrdinaryUser(env, [&] {
        QFile::setPermissions(stick(), QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(card(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Failed);
        EXPECT_TRUE(QDir(stick()).isEmpty());
        // A copy folder the card will not let go is a failure, not a success.
        EXPECT_EQ(UninstallPortableCopy(listed(card())), UsbOutcome::Failed);
        EXPECT_TRUE(QFileInfo(card() + "/OrvKfold").isDir());
    });
}

} // namespace
} // namespace kf
