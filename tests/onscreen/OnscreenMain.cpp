// Test main for the windows on a real desktop: an X server and a window manager of its own
#include "XDesktop.h"
#include "app/OpenToolWindows.h"
#include "platform/desktop/DesktopServices.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace kf::test {
namespace {
XDesktop *running = nullptr;
}

XDesktop &desktop()
{
    return *running;
}

} // namespace kf::test

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no desktop.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    kf::test::XDesktop desktop;
    QString why;
    if (!desktop.start(&why)) {
        std::fprintf(stderr, "No desktop for the tests: %s\n", qPrintable(why));
        return 1;
    }
    kf::test::running = &desktop;
    // The program files these tests start find the same desktop.
    qputenv("DISPLAY", desktop.display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        kf::platform::installDesktopServices();
        kf::installToolWindows();
        result = RUN_ALL_TESTS();
    }
    kf::test::running = nullptr;
    desktop.stop();
    return result;
}
