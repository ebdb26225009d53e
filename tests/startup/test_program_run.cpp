// The built program started as a user starts it: first run, single instance, SIGTERM, portable
#include "EntryFixtures.h"
#include "StartupFixture.h"
#include "platform/Instance.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <memory>

#ifndef KEYFOLD_PROGRAM_DIR
#error "KEYFOLD_PROGRAM_DIR must name the built program folder"
#endif

namespace kf {
namespace {

using test::readAll;

using test::waitUntil;

// Fixture that runs the built program as child processes and keeps every one in m_processes, so
// that the destructor can stop any child still running when a test ends early and none of them
// refuses the starts of later tests.
class ProgramRun : public test::StartupTest
{
protected:
    // Each child still running is killed and then waited for, so no process outlives the fixture.
    ~ProgramRun() override
    {
        for (auto &process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    // A failed start is reported with the program path, but the reference is still returned, so
    // the test goes on and fails at its own checks.
    QProcess &start(const QStringList &arguments, const QString &program = KEYFOLD_PROGRAM_DIR "/orv_kfold")
    {
        QProcess &process = launch(arguments, program);
        EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
        return process;
    }
    // Starts without waiting for the start, so that several starts come as close together as
    // they can.
    QProcess &launch(const QStringList &arguments, const QString &program = KEYFOLD_PROGRAM_DIR "/orv_kfold")
    {
        // Each QProcess is held by unique_ptr, so its address stays fixed as the vector grows and
        // the references handed out stay valid.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the windows open without a display; KEYFOLD_MESSAGE_LOG
        // points the child at the file under the test root that loggedBoxes reads back.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("KEYFOLD_MESSAGE_LOG", messageLog());
        process->setProcessEnvironment(environment);
        // The child's stderr goes straight to the test's own stderr.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }
    QString messageLog() const { return env.root() + "/messages.log"; }
    // One entry for each non-empty line of the log, with the fields separated by tabs, as in the
    // refusal string built in the single-instance test.
    QStringList loggedBoxes() const
    {
        return QString::fromUtf8(readAll(messageLog())).split('\n', Qt::SkipEmptyParts);
    }
    // True only for a normal exit with code 0 within the time limit; a crash, a nonzero code or a
    // timeout all give false.
    static bool ended(QProcess &process, int milliseconds = 10000)
    {
        return process.waitForFinished(milliseconds) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    // SIGTERM goes straight to the child's pid so the program's own close steps run, which
    // QProcess::kill, a SIGKILL on Unix, would skip.
    static void terminate(QProcess &process) { ::kill(static_cast<pid_t>(process.processId()), SIGTERM); }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(ProgramRun, FirstRunLeavesTheDataTreeAndSigtermSavesAndEnds)
{
    // No arguments on an empty data tree, so this is a first run.
    QProcess &program = start({});
    const QString data = env.dataFolder();
    // The options are the last thing the first run writes, one key after the other.
    ASSERT_TRUE(
        waitUntil([&] { return ReadIniValue("setts", "s5", data + "Administrator/cfg.txt") == "1"; }));
    EXPECT_EQ(ReadIniValue("user", "current", data + "config.txt"), "Administrator");
    EXPECT_EQ(ReadIniValue("user", "default", data + "config.txt"), "Administrator");
    // The profile list is a byte-for-byte copy of the users.txt shipped beside the program.
    EXPECT_EQ(readAll(data + "users.txt"), readAll(KEYFOLD_PROGRAM_DIR "/users.txt"));
    EXPECT_TRUE(FileExists(data + "Administrator/dummy.dat"));
    // The wait above was only for s5, and each of s1 to s5 must also read 1.
    for (const char *key : {"s1", "s2", "s3", "s4", "s5"})
        EXPECT_EQ(ReadIniValue("setts", key, data + "Administrator/cfg.txt"), "1") << key;
    // Private to the user.
    EXPECT_EQ(QFileInfo(data + "Administrator").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(QFileInfo(data + "config.txt").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // Before SIGTERM there is no time file, so its presence afterwards shows that the close steps
    // wrote it.
    EXPECT_FALSE(FileExists(data + "Administrator/time.txt"));

    terminate(program);
    ASSERT_TRUE(ended(program));
    // The close steps ran: the main window's unload wrote its files.
    EXPECT_FALSE(ReadIniValue("settings", "time", data + "Administrator/time.txt").isEmpty());
    EXPECT_EQ(ReadIniValue("user", "temp_changeable2", data + "config.txt"), "Administrator");
    EXPECT_TRUE(loggedBoxes().isEmpty());
}

TEST_F(ProgramRun, SecondStartIsRefusedWhileTheFirstRunsUnlessRestarted)
{
    QProcess &first = start({});
    // The first instance must hold the lock before any second start, or the two could race for it.
    ASSERT_TRUE(waitUntil([] { return platform::anotherInstanceRuns(AppTitle); }));

    const QString refusal = "error\t" + AppTitle + "\t" + LanguageText(101);
    int refusals = 0;
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"/RESTART"}, QStringList{"/restart", "x"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess &second = start(arguments);
        EXPECT_TRUE(ended(second));
        // QStringList(n, refusal) is n copies, so after the second refusal the log must hold
        // exactly two identical lines.
        EXPECT_EQ(loggedBoxes(), QStringList(++refusals, refusal));
    }

    // A restart waits for the running instance to end, then holds the lock itself.
    QProcess &restarted = start({"/restart"});
    // Still running after 1.5 s with no new line shows that the restart waits rather than being
    // refused.
    EXPECT_FALSE(restarted.waitForFinished(1500));
    EXPECT_EQ(loggedBoxes().size(), refusals);
    first.kill();
    first.waitForFinished();
    // The lock is seen again once the first is killed, now held by the restarted process.
    ASSERT_TRUE(waitUntil([] { return platform::anotherInstanceRuns(AppTitle); }, 5000));
    QProcess &whileRestarted = start({});
    EXPECT_TRUE(ended(whileRestarted));
    EXPECT_EQ(loggedBoxes().size(), ++refusals);

    // Killed processes leave no stale lock: the next start runs.
    restarted.kill();
    restarted.waitForFinished();
    // The lock is already free right after SIGKILL, without any wait.
    EXPECT_FALSE(platform::anotherInstanceRuns(AppTitle));
    QProcess &again = start({});
    EXPECT_FALSE(again.waitForFinished(1500));
    EXPECT_EQ(loggedBoxes().size(), refusals);
    terminate(again);
    EXPECT_TRUE(ended(again));
}

TEST_F(ProgramRun, OfSeveralStartsAtTheSameMomentExactlyOneRuns)
{
    constexpr int kStarts = 6;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        std::vector<QProcess *> programs;
        for (int i = 0; i < kStarts; ++i)
            programs.push_back(&launch({}));
        for (QProcess *program : programs)
            ASSERT_TRUE(program->waitForStarted());
        const auto running = [&programs] {
            return std::count_if(programs.begin(), programs.end(), [](QProcess *p) {
                // The zero wait lets QProcess notice an exit that has already happened, so state()
                // is up to date.
                p->waitForFinished(0);
                return p->state() != QProcess::NotRunning;
            });
        };
        waitUntil([&] { return running() <= 1; }, 10000);
        // The extra half second lets a late loser exit, so exactly one survivor is counted,
        // neither zero nor two.
        QThread::msleep(500);
        EXPECT_EQ(running(), 1);
        // The log file is shared across rounds, so after round r it holds r × 5 refusals, for
        // example 15 after round 3.
        EXPECT_EQ(loggedBoxes().size(), round * (kStarts - 1));
        for (QProcess *program : programs) {
            // All of them are killed before the next round, so the lock is free again.
            program->kill();
            program->waitForFinished();
        }
    }
}

TEST_F(ProgramRun, EntriesAreLoadedAtStartAndSavedAtSigterm)
{
    // A profile with two entries, entered without a password.
    makeProfile("Administrator");
    listProfiles({"Administrator"});
    setConfig("default", "Administrator");
    setConfig("current", "Administrator");
    // The test process saves two entries to the profile's list.dat itself, then clears them so
    // that the later load starts from an empty array.
    Entries.assign({test::titledEntry("Bank", "pw1"), test::titledEntry("Shop", "pw2")});
    ASSERT_FALSE(SaveEntryFile().isError());
    Entries.clear();
    const QString list = DataFolder() + "Administrator/list.dat";
    // The size of a plain save of these two entries, which every save at SIGTERM must match.
    const qint64 savedSize = QFileInfo(list).size();

    // The second run starts from a file that the program itself saved.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Reading the file (the check below does too) leaves it three bytes longer.
        const qint64 before = QFileInfo(list).size();
        QProcess &program = start({});
        // The main window's load scrambles the file once more: three bytes longer.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(list).size() == before + 3; }));
        terminate(program);
        ASSERT_TRUE(ended(program));
        // Saved afresh: the size of a plain save of the two entries.
        EXPECT_EQ(QFileInfo(list).size(), savedSize);
        ASSERT_TRUE(LoadEntryFile());
        EXPECT_EQ(test::entryTitles(), QStringList({"Bank", "Shop"}));
        // Entries start at index 1, so index 2 is "Shop".
        EXPECT_EQ(Entries[2].Password, "pw2");
        Entries.clear();
    }
    EXPECT_TRUE(loggedBoxes().isEmpty());
}

TEST_F(ProgramRun, PortableEditionKeepsItsDataBesideTheProgram)
{
    namespace fs = std::filesystem;
    // The whole built folder is copied, so usb.inf can sit beside the program without touching the
    // build.
    fs::copy(KEYFOLD_PROGRAM_DIR, env.programFolder().toStdString(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    test::writeAll(env.programFolder() + "/usb.inf", {});
    QProcess &program = start({}, env.programFolder() + "/orv_kfold_usb");
    const QString data = env.programFolder() + "/Orv Studios/Keyfold 2008/data/";
    ASSERT_TRUE(
        waitUntil([&] { return ReadIniValue("setts", "s5", data + "Administrator/cfg.txt") == "1"; }));
    terminate(program);
    EXPECT_TRUE(ended(program));
    EXPECT_TRUE(FileExists(data + "Administrator/dummy.dat"));
    // The portable run creates nothing under the user's data home.
    EXPECT_FALSE(QFileInfo::exists(env.dataHome() + "/Orv Studios"));
}

} // namespace
} // namespace kf
