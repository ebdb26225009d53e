// The portable copy put on a drive starts from there as the portable edition
#include "UsbDriveFixture.h"
#include "settings/UsbInstall.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>

#ifndef KEYFOLD_PROGRAM_DIR
#error "KEYFOLD_PROGRAM_DIR must name the built program folder"
#endif

namespace kf {
namespace {

using test::waitUntil;

// Starts the copy installed on the drive as real child processes. The two members let one instance
// keep running while a second start is tried.
class UsbProgramRun : public test::UsbDriveTest
{
protected:
    // Kills any child that is still running, so a test that stops at a failed assertion leaves no
    // process behind. Waiting after the kill lets the child exit before the members are destroyed.
    ~UsbProgramRun() override
    {
        for (QProcess *process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
    void start(QProcess &process)
    {
        // Each child gets the system environment plus two settings: the offscreen platform, so no
        // display is needed, and a message log in the test root, which the test reads to see the
        // boxes the program showed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("KEYFOLD_MESSAGE_LOG", env.root() + "/messages.log");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(stick() + "/OrvKfold/orv_kfold", {});
        ASSERT_TRUE(process.waitForStarted());
    }

    QProcess first;
    QProcess second;
};

TEST_F(UsbProgramRun, InstalledCopyRunsAsThePortableEditionWithItsOwnLanguages)
{
    // The built portable edition, copied into this test's program folder.
    QFile::remove(program("orv_kfold_usb"));
    // The install step takes the portable edition from the program folder, so the built binary
    // must be placed there first.
    ASSERT_TRUE(QFile::copy(KEYFOLD_PROGRAM_DIR "/orv_kfold_usb", program("orv_kfold_usb")));
    ASSERT_EQ(InstallPortableCopy(listed(stick())), UsbOutcome::Done);

    start(first);
    const QString data = stick() + "/OrvKfold/Orv Studios/Keyfold 2008/data/";
    // The running copy writes s5 = 1 into the Administrator's cfg.txt under the drive's data
    // folder. Polling for that value shows the first-run set-up has finished, and the check after
    // it shows nothing went to the user's data home.
    ASSERT_TRUE(
        waitUntil([&] { return ReadIniValue("setts", "s5", data + "Administrator/cfg.txt") == "1"; }));
    EXPECT_TRUE(FileExists(data + "Administrator/dummy.dat"));
    EXPECT_FALSE(QFileInfo::exists(env.dataHome() + "/Orv Studios"));

    // A second start is refused with the English text from the copy's own language file.
    start(second);
    // The second instance is refused and ends on its own. Its log line holds kind, title and text,
    // separated by tabs.
    ASSERT_TRUE(second.waitForFinished(10000));
    const QString english = "Keyfold 2008 is already running.";
    EXPECT_EQ(LanguageText(101), english);
    EXPECT_EQ(QString::fromUtf8(test::readAll(env.root() + "/messages.log")),
              "error\t" + AppTitle + "\t" + english + "\n");

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
} // namespace kf
