// File services: atomic writes, copies, folder trees
#include "DiskFixtures.h"
#include "TestEnvironment.h"
#include "platform/FileService.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace kf::platform;
using kf::test::readAll;
using kf::test::writeAll;

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST(FileService, AtomicWriteLeavesTheFilePrivate)
{
    kf::test::TestEnvironment env;
    const QString path = env.root() + "/a.txt";
    ASSERT_FALSE(writeFileAtomic(path, "one").isError());
    EXPECT_EQ(readAll(path), QByteArray("one"));
    EXPECT_EQ(modeOf(path), mode_t(0600));

    // An existing file keeps its owner's bits and loses everybody else's.
    for (const auto &[before, after] : {std::pair{0644, 0600}, {0640, 0600}, {0755, 0700}}) {
        ::chmod(QFile::encodeName(path).constData(), mode_t(before));
        ASSERT_FALSE(writeFileAtomic(path, "two").isError());
        EXPECT_EQ(readAll(path), QByteArray("two"));
        EXPECT_EQ(modeOf(path), mode_t(after)) << std::oct << before;
    }
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{"a.txt"}); // no temp file left
}

TEST(FileService, FailedWritesLeaveTheOldFileAndReportTheError)
{
    kf::test::TestEnvironment env;
    const VbError missing = writeFileAtomic(env.root() + "/no/such/folder/a.txt", "x");
    EXPECT_EQ(missing.number, 76);
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/no"));

    QDir().mkpath(env.root() + "/dir");
    EXPECT_TRUE(writeFileAtomic(env.root() + "/dir", "x").isError());
    EXPECT_TRUE(QFileInfo(env.root() + "/dir").isDir());

    const QString ro = env.root() + "/ro.txt";
    writeAll(ro, "old");
    kf::test::runAsOrdinaryUser(env, [&] {
        ::chmod(QFile::encodeName(ro).constData(), 0400);
        EXPECT_EQ(writeFileAtomic(ro, "new").number, 70);
        EXPECT_EQ(readAll(ro), QByteArray("old"));
    });
}

TEST(FileService, CopyReplaceOverwritesAndKeepsOnlyUserBits)
{
    kf::test::TestEnvironment env;
    const QString src = env.root() + "/prog";
    writeAll(src, "binary");
    ::chmod(QFile::encodeName(src).constData(), 0755);
    const QString dst = env.root() + "/copy";
    writeAll(dst + "2", "old");
    ASSERT_FALSE(copyReplace(src, dst).isError());
    EXPECT_EQ(modeOf(dst), mode_t(0700));
    ASSERT_FALSE(copyReplace(src, dst + "2").isError());
    EXPECT_EQ(readAll(dst + "2"), QByteArray("binary"));
    EXPECT_EQ(copyReplace(env.root() + "/missing", dst).number, 53);
    EXPECT_EQ(readAll(dst), QByteArray("binary"));
}

// Records every folder sync (and runs the real one) with what `watched` holds at that moment, or
// answers every sync with `answer` instead.
class FolderSyncRecorder
{
public:
    explicit FolderSyncRecorder(QString watched = QString()) : m_watched(std::move(watched))
    {
        m_real = setFolderSyncHandler([this](const QString &folder) {
            folders << folder;
            contents << (m_watched.isEmpty() ? QByteArray() : readAll(m_watched));
            return answer == 0 ? m_real(folder) : answer;
        });
    }
    ~FolderSyncRecorder() { setFolderSyncHandler({}); }
    FolderSyncRecorder(const FolderSyncRecorder &) = delete;
    FolderSyncRecorder &operator=(const FolderSyncRecorder &) = delete;

    int answer = 0;
    QStringList folders;
    QList<QByteArray> contents;

private:
    QString m_watched;
    FolderSyncHandler m_real;
};

// A save is on disk only once the rename is: the folder is synced after it, and every new folder
// is synced into its parent.
TEST(FileService, RenamesAndNewFoldersAreSyncedIntoTheirFolder)
{
    kf::test::TestEnvironment env;
    const QString root = env.root();
    const QString target = root + "/list.dat";
    writeAll(target, "old");
    writeAll(root + "/source", "copied");
    {
        FolderSyncRecorder sync(target);
        ASSERT_FALSE(writeFileAtomic(target, "new").isError());
        ASSERT_FALSE(copyReplace(root + "/source", target).isError());
        EXPECT_EQ(sync.folders, (QStringList{root, root}));
        // Each sync comes after the rename: the new file is in place when it runs.
        EXPECT_EQ(sync.contents, (QList<QByteArray>{"new", "copied"}));
    }
    {
        FolderSyncRecorder sync;
        ASSERT_TRUE(makeFolderTree(root + "/t/a"));
        ASSERT_TRUE(makeFolderWithin(root + "/t", root + "/t/a/b/c"));
        EXPECT_EQ(sync.folders, (QStringList{root, root + "/t", root + "/t/a", root + "/t/a/b"}));
        sync.folders.clear();
        ASSERT_TRUE(makeFolderTree(root + "/t/a/b/c")); // nothing new, nothing to sync
        ASSERT_TRUE(makeFolderWithin(root + "/t", root + "/t/a"));
        EXPECT_TRUE(sync.folders.isEmpty());
    }

    // A folder that cannot be synced fails the write; one on a file system that cannot sync
    // folders at all (EINVAL) does not.
    const struct
    {
        int answer;
        bool fails;
    } cases[] = {{EIO, true}, {ENOSPC, true}, {EINVAL, false}};
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        FolderSyncRecorder sync;
        sync.answer = c.answer;
        const QString folder = root + "/f" + QString::number(++round);
        EXPECT_EQ(writeFileAtomic(target, "x").isError(), c.fails);
        EXPECT_EQ(writeFileAtomic(target, "x").number, c.fails ? errorFromErrno(c.answer).number : 0);
        EXPECT_EQ(copyReplace(root + "/source", target).isError(), c.fails);
        EXPECT_EQ(makeFolderTree(folder + "/a"), !c.fails);
        EXPECT_EQ(makeFolderWithin(folder, folder + "/b"), !c.fails);
    }
}

// A copy goes in pieces: a large source never lies in memory whole, and one over the caller's
// limit is not read at all.
TEST(FileService, CopyGoesInPiecesAndRefusesASourceOverTheLimit)
{
    kf::test::TestEnvironment env;
    const QString big = env.root() + "/big";
    const qint64 size = qint64(48) << 20;
    kf::test::makeSparseFile(big, size);
    {
        // Marks at the ends of the file and across the first pieces, so that order and length show.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const qint64 at : {qint64(0), (qint64(1) << 20) - 2, (qint64(3) << 20) + 5, size - 4}) {
            file.seek(at);
            file.write("mark");
        }
    }
    const QString copy = env.root() + "/copy";
    const qint64 rise =
        kf::test::peakMemoryRise([&] { EXPECT_FALSE(copyReplace(big, copy, size).isError()); });
    EXPECT_LT(rise, qint64(16) << 20);
    EXPECT_EQ(QFileInfo(copy).size(), size);
    EXPECT_TRUE(readAll(copy) == readAll(big));

    EXPECT_EQ(copyReplace(big, env.root() + "/refused", size - 1).number, TooLargeError);
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/refused"));
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), (QStringList{"big", "copy"})); // no temp file left
}

TEST(FileService, FolderTreesAreMadePrivateAndRemovedWithoutFollowingLinks)
{
    kf::test::TestEnvironment env;
    const QString tree = env.root() + "/t/a/b";
    ASSERT_TRUE(makeFolderTree(tree));
    EXPECT_EQ(modeOf(env.root() + "/t/a"), mode_t(0700));
    EXPECT_TRUE(makeFolderTree(tree)); // existing
    EXPECT_FALSE(makeFolderTree("relative/path"));
    writeAll(env.root() + "/t/file", "x");
    EXPECT_FALSE(makeFolderTree(env.root() + "/t/file/sub"));

    // A link inside the tree to a folder outside it: the link goes, the target stays.
    const QString outside = env.root() + "/outside";
    writeAll(outside + "/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(outside, tree + "/link"));
    writeAll(tree + "/ro.txt", "x");
    ::chmod(QFile::encodeName(tree + "/ro.txt").constData(), 0400);
    ::chmod(QFile::encodeName(tree).constData(), 0500);

    EXPECT_TRUE(removeFolderTree(env.root() + "/t"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/t"));
    EXPECT_EQ(readAll(outside + "/keep.txt"), QByteArray("keep"));
    EXPECT_FALSE(removeFolderTree(env.root() + "/t"));
}

// Folders on a drive: made only below its root, never through a link, never outside it.
TEST(FileService, FoldersWithinARootAreMadeOnlyBelowItAndNeverThroughLinks)
{
    kf::test::TestEnvironment env;
    const QString root = env.root() + "/drive";
    const QString outside = env.root() + "/outside";
    QDir().mkpath(root + "/real/deeper");
    QDir().mkpath(outside);
    writeAll(root + "/file", "x");
    ASSERT_TRUE(QFile::link(outside, root + "/link"));
    ASSERT_TRUE(QFile::link(root + "/real", root + "/real/inner")); // a link that stays on the drive
    struct Case
    {
        const char *path; // below env.root()
        bool within;      // before anything is made
        bool made;
    };
    const Case cases[] = {
        {"drive", true, true},
        {"drive/real/deeper", true, true},
        {"drive/new/sub", false, true},
        {"drive/link", false, false},
        {"drive/link/sub", false, false},
        {"drive/real/inner/sub", false, false},
        {"drive/file/sub", false, false},
        {"drive/../outside/sub", false, false},
        {"outside/sub", false, false},
    };
    for (const Case &c : cases) {
        const QString path = env.root() + "/" + c.path;
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isFolderWithin(root, path), c.within);
        EXPECT_EQ(makeFolderWithin(root, path), c.made);
        EXPECT_EQ(isFolderWithin(root, path), c.made);
    }
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + "/real/sub"));
    EXPECT_FALSE(makeFolderWithin("drive", "drive/sub"));

    // A root that is gone is not made again, nor anything below it.
    const QString gone = env.root() + "/gone";
    EXPECT_FALSE(isFolderWithin(gone, gone));
    EXPECT_FALSE(makeFolderWithin(gone, gone + "/sub"));
    EXPECT_FALSE(makeFolderWithin(gone, gone));
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// A link where the file goes is replaced by the new file; what it points to stays as it was,
// whatever its permissions.
TEST(FileService, AtomicWriteReplacesALinkInsteadOfWritingThroughIt)
{
    kf::test::TestEnvironment env;
    const QString outside = env.root() + "/outside.txt";
    const QString target = env.root() + "/copy/usb.inf";
    writeAll(outside, "keep");
    QDir().mkpath(env.root() + "/copy");
    ASSERT_TRUE(QFile::link(outside, target));
    writeAll(env.root() + "/source", "new");
    ::chmod(QFile::encodeName(outside).constData(), 0444);
    kf::test::runAsOrdinaryUser(env,
                                [&] { EXPECT_FALSE(copyReplace(env.root() + "/source", target).isError()); });
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_EQ(modeOf(target), mode_t(0600));
    EXPECT_EQ(readAll(outside), QByteArray("keep"));
}

// A FIFO, a device or a folder where a file is expected reads as missing, at once: an open of a
// FIFO without a writer would otherwise wait for ever.
TEST(FileService, OnlyRegularFilesAreRead)
{
    kf::test::TestEnvironment env;
    const QString fifo = env.root() + "/config.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(env.root() + "/folder");
    const std::pair<const char *, std::function<bool(const QString &)>> readers[] = {
        {"readFileBytes",
         [](const QString &path) {
             QByteArray bytes("old");
             return readFileBytes(path, bytes).number == 53 && bytes.isEmpty();
         }},
        {"readProfileString",
         [](const QString &path) {
             return readProfileString("user", "current", "none", 255, path) == "none";
         }},
    };
    for (const auto &[what, read] : readers) {
        for (const QString &path : {fifo, env.root() + "/folder", QStringLiteral("/dev/zero")}) {
            SCOPED_TRACE(std::string(what) + " " + path.toStdString());
            auto result = std::async(std::launch::async, read, path);
            if (result.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
                ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK)); // let it go
                ADD_FAILURE() << "the read waits";
            }
            EXPECT_TRUE(result.get());
        }
    }
}

// The start-up care of a data tree: nothing readable by others, the owner's bits kept, links
// neither followed nor changed, and only the temporary copies of our own saves removed.
TEST(FileService, TreeIsMadePrivateAndLeftoversOfInterruptedWritesGo)
{
    kf::test::TestEnvironment env;
    const QString data = env.root() + "/data";
    const QString profile = data + "/Bob";
    const QString outside = env.root() + "/outside.txt";
    QDir().mkpath(profile);
    writeAll(outside, "x");
    const struct
    {
        QString path;
        int mode;
        int expected; // -1: removed
    } files[] = {
        {data + "/config.txt", 0644, 0600},
        {data + "/config.txt.Ab3xY9", 0600, -1},
        {data + "/users.txt.000000", 0644, -1},
        {profile + "/list.dat", 0664, 0600},
        {profile + "/list.dat.q1W2e3", 0600, -1},
        {profile + "/cfg.txt", 0400, 0400},        // read-only stays read-only
        {profile + "/list.dat.q1W2e", 0644, 0600}, // not the form of a temporary copy
        {profile + "/list.dat.q1W2e34", 0644, 0600},
        {profile + "/notes.txt.q1W2e3", 0644, 0600}, // not a file the program saves
        {profile + "/list.dat.q-W2e3", 0644, 0600},
    };
    for (const auto &f : files) {
        writeAll(f.path, "x");
        ::chmod(QFile::encodeName(f.path).constData(), mode_t(f.mode));
    }
    ::symlink(QFile::encodeName(outside).constData(),
              QFile::encodeName(profile + "/time.txt.abcdef").constData());
    ::chmod(QFile::encodeName(outside).constData(), 0644);
    for (const QString &folder : {data, profile})
        ::chmod(QFile::encodeName(folder).constData(), 0755);

    makeTreePrivate(data);
    const QStringList saved = {"config.txt", "users.txt", "list.dat", "cfg.txt", "time.txt"};
    removeAtomicWriteLeftovers(data, saved);
    removeAtomicWriteLeftovers(profile, saved);

    for (const auto &f : files) {
        SCOPED_TRACE(f.path.toStdString());
        EXPECT_EQ(QFileInfo::exists(f.path), f.expected >= 0);
        if (f.expected >= 0) {
            EXPECT_EQ(modeOf(f.path), mode_t(f.expected));
        }
    }
    EXPECT_EQ(modeOf(data), mode_t(0700));
    EXPECT_EQ(modeOf(profile), mode_t(0700));
    EXPECT_TRUE(QFileInfo(profile + "/time.txt.abcdef").isSymLink()); // a link is no copy of ours
    EXPECT_EQ(modeOf(outside), mode_t(0644));
}

TEST(Paths, LocalAppDataFollowsXdgAndFallsBackToHome)
{
    kf::test::TestEnvironment env;
    EXPECT_EQ(localAppDataFolder(), env.dataHome());
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(localAppDataFolder(), env.home() + "/.local/share");
    EXPECT_TRUE(QFileInfo(env.home() + "/.local/share").isDir());
    qputenv("XDG_DATA_HOME", (env.root() + "/file/sub").toLocal8Bit());
    writeAll(env.root() + "/file", "not a folder");
    EXPECT_EQ(localAppDataFolder(), env.home() + "/.local/share");
    EXPECT_EQ(programFolder(), env.programFolder());
}

} // namespace
