// File services: atomic writes, copies, folder trees
#include "TestEnvironment.h"
#include "platform/FileService.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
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

TEST(FileService, AtomicWriteCreatesPrivateFileAndKeepsExistingMode)
{
    kf::test::TestEnvironment env;
    const QString path = env.root() + "/a.txt";
    ASSERT_FALSE(writeFileAtomic(path, "one").isError());
    EXPECT_EQ(readAll(path), QByteArray("one"));
    EXPECT_EQ(modeOf(path), mode_t(0600));

    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_FALSE(writeFileAtomic(path, "two").isError());
    EXPECT_EQ(readAll(path), QByteArray("two"));
    EXPECT_EQ(modeOf(path), mode_t(0640));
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
