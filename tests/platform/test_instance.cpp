// Single-instance lock: where the lock file lives and how other processes see the lock
#include "TestEnvironment.h"
#include "platform/Instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kf::platform;

// The name the lock is keyed on; the expected lock file is this name plus ".lock" inside whichever
// folder instanceLockPath picks.
const QString kName = QStringLiteral("Keyfold 2008");

// Another process that has taken the instance lock through takeInstanceLock and waits to be
// killed; killing it is what a crash of a running instance looks like.
class LockHolder
{
public:
    // The constructor returns only once the child reports through the pipe that it holds the lock;
    // otherwise it throws, so a test never runs against a holder that failed.
    LockHolder()
    {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("pipe");
        // Flushes stdio buffers before the fork, so that output buffered in the parent is not
        // written a second time by the child.
        std::fflush(nullptr);
        m_pid = ::fork();
        // The child asks to be killed when its parent goes, so a test run that dies leaves no
        // holder behind.
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            const char byte = takeInstanceLock(kName) == InstanceLock::Held ? 1 : 0;
            // The result is ignored here; a failed write shows up in the parent as a short read.
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
            // The child never exits on its own, so the lock lasts until kill() is called.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its write end, so a child that dies before writing makes this read
        // return 0 instead of blocking, and the check below throws.
        const ssize_t n = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        if (m_pid < 0 || n != 1 || byte != 1)
            throw std::runtime_error("lock holder did not start");
    }
    ~LockHolder() { kill(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // SIGKILL lets no cleanup run in the child, and waitpid reaps it. Setting m_pid to -1 makes a
    // second call, such as the one from the destructor, do nothing.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

// Uses lstat, so for a link this gives the link's own bits rather than the target's.
mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Points QDir::tempPath() at a folder of the sandbox and takes XDG_RUNTIME_DIR away (the sandbox
// restores XDG_RUNTIME_DIR; TMPDIR is restored here).
class NoRuntimeFolder
{
public:
    // QDir::tempPath() reads TMPDIR, so the fallback folder lands inside the sandbox.
    explicit NoRuntimeFolder(const QString &temp) : m_savedTmp(qgetenv("TMPDIR"))
    {
        QDir().mkpath(temp);
        qputenv("TMPDIR", QFile::encodeName(temp));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~NoRuntimeFolder()
    {
        // qgetenv returns a null array when the variable was unset, which keeps "unset" apart from
        // "set but empty" on restore.
        if (m_savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }

private:
    QByteArray m_savedTmp;
};

TEST(Instance, LockIsSeenWhileAnotherProcessHoldsItAndGoneWhenItDies)
{
    kf::test::TestEnvironment env;
    EXPECT_FALSE(anotherInstanceRuns(kName));
    EXPECT_FALSE(anotherInstanceRuns(kName)); // the first test left nothing held

    LockHolder holder;
    // Checking twice shows that the check neither takes the lock nor disturbs the holder.
    EXPECT_TRUE(anotherInstanceRuns(kName));
    EXPECT_TRUE(anotherInstanceRuns(kName));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/run/Keyfold 2008.lock"));

    holder.kill(); // no unlock step runs: the lock must not outlive the process
    EXPECT_FALSE(anotherInstanceRuns(kName));
}

// Starts at the same moment: every child waits for the pipe to close, then tries the lock and
// reports what it got, holding it until it is killed.
TEST(Instance, OfSeveralSimultaneousStartsExactlyOneHoldsTheLock)
{
    kf::test::TestEnvironment env;
    // Eight starts per round, over five rounds, give a race more than one chance to show.
    constexpr int kStarts = 8;
    for (int round = 0; round < 5; ++round) {
        // The go pipe releases every child at the same moment, and the report pipe carries one
        // byte per child back to the parent.
        int go[2], report[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(report), 0);
        std::fflush(nullptr);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::close(go[1]);
                char byte;
                // Blocks until the parent closes the last write end at once, so all eight tries
                // start together.
                [[maybe_unused]] ssize_t n = ::read(go[0], &byte, 1);
                byte = char(takeInstanceLock(kName));
                n = ::write(report[1], &byte, 1);
                for (;;)
                    ::pause();
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(report[1]);
        ::close(go[1]); // all of them at once
        int held = 0, busy = 0;
        char byte;
        // Each child writes one byte. Because the parent has closed its own write end, children
        // that all died would end the loop early rather than hang it.
        for (int i = 0; i < kStarts && ::read(report[0], &byte, 1) == 1; ++i)
            (InstanceLock(byte) == InstanceLock::Held ? held : busy) += 1;
        ::close(report[0]);
        // Killing and reaping every child frees the lock, so the next round starts with it free.
        for (pid_t pid : children) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        EXPECT_EQ(held, 1) << "round " << round;
        EXPECT_EQ(busy, kStarts - 1) << "round " << round;
    }
    EXPECT_FALSE(anotherInstanceRuns(kName));
}

TEST(Instance, RestartWaitsForTheEndingInstanceThenHoldsTheLock)
{
    kf::test::TestEnvironment env;
    {
        LockHolder stays;
        QElapsedTimer clock;
        clock.start();
        // While the holder stays, the wait gives up with Busy, and only after the full 300 ms.
        EXPECT_EQ(waitForInstanceLock(kName, 300), InstanceLock::Busy);
        EXPECT_GE(clock.elapsed(), 300);
    }
    LockHolder ending;
    // Kills the holder after 200 ms while the main thread is already waiting for the lock.
    std::thread ends([&ending] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ending.kill();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(waitForInstanceLock(kName, 10000), InstanceLock::Held);
    // Getting Held well inside the 10 s limit shows that the wait notices the release instead of
    // timing out.
    EXPECT_LT(clock.elapsed(), 5000);
    ends.join();
    EXPECT_TRUE(anotherInstanceRuns(kName)); // held by this process now
    // Frees this process's own lock so that the final check, and later tests, find it free.
    releaseInstanceLockForTests();
    EXPECT_FALSE(anotherInstanceRuns(kName));
}

TEST(Instance, AnotherDescriptorInThisProcessConflictsOnlyWhileLocked)
{
    kf::test::TestEnvironment env;
    const QByteArray path = QFile::encodeName(instanceLockPath(kName));
    // A separate open gives a separate open file description, and flock locks belong to that
    // description, so the lock taken here conflicts even within this process.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_TRUE(anotherInstanceRuns(kName));
    ::flock(fd, LOCK_UN);
    // The file still exists after the unlock; only a held lock counts as another instance.
    EXPECT_FALSE(anotherInstanceRuns(kName));
    ::close(fd);
    EXPECT_EQ(modeOf(instanceLockPath(kName)), mode_t(0600));
}

TEST(Instance, LockPathUsesOnlyAnAbsoluteExistingRuntimeFolder)
{
    kf::test::TestEnvironment env;
    // The fallback is keyfold-<effective uid> under the temp folder, holding the same lock file
    // name.
    const QString fallback =
        env.root() + QStringLiteral("/tmp/keyfold-%1/Keyfold 2008.lock").arg(::geteuid());
    struct Case
    {
        const char *runtime; // nullptr: unset; "@" stands for the sandbox root
        QString expected;
    };
    const Case cases[] = {
        {"@/run", env.root() + "/run/Keyfold 2008.lock"},
        {"@/run/", env.root() + "/run/Keyfold 2008.lock"},
        {nullptr, fallback},
        {"", fallback},
        {"run", fallback},
        {"@/missing", fallback},
    };
    // Set before the loop so the fallback path points into the sandbox for every case.
    NoRuntimeFolder noRuntime(env.root() + "/tmp");
    for (const Case &c : cases) {
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", QByteArray(c.runtime).replace("@", QFile::encodeName(env.root())));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(instanceLockPath(kName), c.expected) << (c.runtime ? c.runtime : "(unset)");
    }
}

TEST(Instance, FallbackFolderIsPrivateAndTheLockWorksInIt)
{
    kf::test::TestEnvironment env;
    NoRuntimeFolder noRuntime(env.root() + "/tmp");
    const QString folder = env.root() + QStringLiteral("/tmp/keyfold-%1").arg(::geteuid());
    EXPECT_EQ(instanceLockPath(kName), folder + "/Keyfold 2008.lock");
    // The fallback folder, made by instanceLockPath itself, is private to the owner.
    EXPECT_EQ(modeOf(folder), mode_t(0700));

    EXPECT_FALSE(anotherInstanceRuns(kName));
    LockHolder holder;
    EXPECT_TRUE(anotherInstanceRuns(kName));
    EXPECT_EQ(modeOf(folder + "/Keyfold 2008.lock"), mode_t(0600));
}

// In a shared temp folder someone else may have made the folder first, or put a link there.
TEST(Instance, UnsafeFallbackFolderIsNotUsed)
{
    kf::test::TestEnvironment env;
    const QString temp = env.root() + "/tmp";
    NoRuntimeFolder noRuntime(temp);
    const QString folder = temp + QStringLiteral("/keyfold-%1").arg(::geteuid());
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const QString elsewhere = env.root() + "/elsewhere";
    QDir().mkpath(elsewhere);
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);

    struct Case
    {
        const char *what;
        std::function<void()> make;
    };
    // Each case leaves the fallback folder in a state other users could have caused, and each one
    // must lead to no lock path at all.
    const std::vector<Case> cases = {
        {"link to a private folder",
         [&] { ::symlink(QFile::encodeName(elsewhere).constData(), nativeFolder.constData()); }},
        {"group-writable",
         [&] {
             ::mkdir(nativeFolder.constData(), 0770);
             ::chmod(nativeFolder.constData(), 0770);
         }},
        {"others-writable",
         [&] {
             ::mkdir(nativeFolder.constData(), 0703);
             ::chmod(nativeFolder.constData(), 0703);
         }},
        {"a file", [&] { kf::test::writeAll(folder, "x"); }},
    };
    for (const Case &c : cases) {
        c.make();
        EXPECT_EQ(instanceLockPath(kName), QString()) << c.what;
        EXPECT_FALSE(anotherInstanceRuns(kName)) << c.what;
        EXPECT_EQ(takeInstanceLock(kName), InstanceLock::Unavailable) << c.what; // nothing created
        // The link case must not create anything in the folder the link points to.
        EXPECT_TRUE(QDir(elsewhere).isEmpty()) << c.what;
        // Clears whichever thing the case made, a link, a file or a folder, before the next case.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    }

    // A link in place of the lock file itself is not followed either.
    ::mkdir(nativeFolder.constData(), 0700);
    const QString target = elsewhere + "/target";
    ::symlink(QFile::encodeName(target).constData(),
              QFile::encodeName(folder + "/Keyfold 2008.lock").constData());
    // The link points at a file that does not exist; the check must neither follow the link nor
    // create the target.
    EXPECT_FALSE(anotherInstanceRuns(kName));
    EXPECT_FALSE(QFileInfo::exists(target));
    QDir(folder).removeRecursively();

    if (::geteuid() == 0) { // only root can hand a folder to someone else
        ::mkdir(nativeFolder.constData(), 0700);
        // Hands the folder to a different uid.
        ASSERT_EQ(::chown(nativeFolder.constData(), 65534, 65534), 0);
        EXPECT_EQ(instanceLockPath(kName), QString()) << "owned by another user";
    }
}

} // namespace
