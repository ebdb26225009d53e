// Removable drives: which volumes are offered, the KEYFOLD_DRIVES list, readiness
#include "DiskFixtures.h"
#include "TestEnvironment.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kf::platform {
namespace {

using test::deviceOf;

TEST(Drives, OnlyReadyWritableRemovableVolumesAreOffered)
{
    struct Case
    {
        VolumeFacts volume;
        bool offered;
    };
    const Case cases[] = {
        {{"/media/anna/STICK", true, false, false}, true},
        {{"/run/media/anna/CARD", true, false, false}, true},
        {{"/mnt/usb", true, false, true}, true},    // a block device marked removable
        {{"/mnt/data", true, false, false}, false}, // a fixed disk elsewhere
        {{"/", true, false, true}, false},
        {{"/home", true, false, false}, false},
        {{"/media/anna/STICK", true, true, true}, false}, // write-protected
        {{"/media/anna/STICK", false, false, true}, false},
        {{"/mediashare", true, false, false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.volume.root.toStdString());
        EXPECT_EQ(IsOfferedVolume(c.volume), c.offered);
    }
}

TEST(Drives, EnvironmentListReplacesTheVolumesAndDecidesReadiness)
{
    test::TestEnvironment env;
    const QString stick = env.root() + "/stick";
    QDir().mkpath(stick);
    qputenv("KEYFOLD_DRIVES", (stick + "/::relative/folder:" + env.root() + "/absent").toLocal8Bit());
    const std::vector<Drive> drives = removableDrives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].root, stick);
    EXPECT_EQ(drives[0].device, deviceOf(stick));
    EXPECT_EQ(drives[1].root, env.root() + "/absent");
    EXPECT_EQ(drives[1].device, std::nullopt);
    EXPECT_EQ(driveText(drives[0]), stick);
    EXPECT_EQ(driveText({"/media/anna/STICK", "STICK"}), "/media/anna/STICK [STICK]");

    EXPECT_TRUE(driveReady(drives[0]));
    EXPECT_FALSE(driveReady(drives[1]));                          // listed, not there
    EXPECT_FALSE(driveReady({env.root(), {}, drives[0].device})); // there, not listed
    EXPECT_FALSE(driveReady({}));
    QDir(stick).removeRecursively();
    EXPECT_FALSE(driveReady(drives[0]));

    qputenv("KEYFOLD_DRIVES", "");
    EXPECT_TRUE(removableDrives().empty());
    qunsetenv("KEYFOLD_DRIVES");
}

// A stick unmounted from the folder the list names leaves that folder behind, empty, on the file
// system that holds it: no longer the drive that was listed. Here the mounted stick is the root
// reached through a link to another file system (/proc), and the unmount puts a plain folder in
// its place.
TEST(Drives, MountPointLeftBehindIsNotTheListedDrive)
{
    test::TestEnvironment env;
    const QString mountPoint = env.root() + "/stick";
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), mountPoint));
    qputenv("KEYFOLD_DRIVES", mountPoint.toLocal8Bit());
    const Drive mounted = removableDrives().at(0);
    ASSERT_TRUE(mounted.device);
    ASSERT_NE(mounted.device, deviceOf(env.root()));
    EXPECT_TRUE(driveReady(mounted));

    ASSERT_TRUE(QFile::remove(mountPoint));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    EXPECT_FALSE(driveReady(mounted));
    // Listed again, the plain folder is a drive of its own.
    EXPECT_TRUE(driveReady(removableDrives().at(0)));
    qunsetenv("KEYFOLD_DRIVES");
}

} // namespace
} // namespace kf::platform
