// Test main for the windows on a real desktop: an X server and a window manager of its own
#include "XDesktop.h"
#include "app/OpenToolWindows.h"
#include "platform/desktop/DesktopServices.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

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
    // "--other-program TITLE": another program on the tests' desktop, with one window of that
    // title, as a browser showing a page; it runs until it is ended.
    if (argc == 3 && std::strcmp(argv[1], "--other-program") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(QString::fromLocal8Bit(argv[2]));
        window.resize(400, 300);
        window.show();
        return QApplication::exec();
    }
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
