// Removable drives: which volumes are offered, the KEYFOLD_DRIVES list, readiness
#include "TestEnvironment.h"
#include "platform/Drives.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kf::platform {
namespace {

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
    EXPECT_EQ(drives[1].root, env.root() + "/absent");
    EXPECT_EQ(driveText(drives[0]), stick);
    EXPECT_EQ(driveText({"/media/anna/STICK", "STICK"}), "/media/anna/STICK [STICK]");

    EXPECT_TRUE(driveReady(stick));
    EXPECT_FALSE(driveReady(env.root() + "/absent")); // listed, not there
    EXPECT_FALSE(driveReady(env.root()));             // there, not listed
    EXPECT_FALSE(driveReady(QString()));
    QDir(stick).removeRecursively();
    EXPECT_FALSE(driveReady(stick));

    qputenv("KEYFOLD_DRIVES", "");
    EXPECT_TRUE(removableDrives().empty());
    qunsetenv("KEYFOLD_DRIVES");
}

} // namespace
} // namespace kf::platform
