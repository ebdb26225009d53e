// Boxes on a real desktop: each box of a chain, and a box no window owns, opens active on top;
// the window that opened a box has the keyboard again when it closes
#include "EntryFixtures.h"
#include "LocalHttpServer.h"
#include "OnscreenFixture.h"
#include "mainwindow/frmMain.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "storage/EntryFile.h"
#include "tools/frmImport.h"
#include "tools/frmRaport.h"
#include "tools/frmUpdate.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#ifndef KEYFOLD_PROGRAM_DIR
#error "KEYFOLD_PROGRAM_DIR must name the built program folder"
#endif

namespace kf {
namespace {

using test::formOnTop;
using test::Steps;
using test::thenBox;

// "" when the top window of the desktop is the process's window of that title, and the active
// one when it must be.
QString processOnTop(const QProcess &process, const QString &title, bool active)
{
    const test::XDesktop &desktop = test::desktop();
    const std::vector<std::uint32_t> stack = desktop.stackingOrder();
    if (!stack.empty() && desktop.windowProcess(stack.back()) == process.processId() &&
        desktop.windowName(stack.back()) == title && (!active || desktop.activeWindow() == stack.back()))
        return {};
    return QStringLiteral("process %1 has not the top window \"%2\"; %3")
        .arg(process.processId())
        .arg(title, desktop.describe());
}

// The Administrator is logged in and keeps the main window on top, as the default options do.
class BoxesOnTop : public test::OnscreenTest
{
protected:
    BoxesOnTop()
    {
        makeProfile(AdminProfile);
        EXPECT_TRUE(SaveListToFile(DataFolder() + "users.txt", {AdminProfile}));
        WriteConfigValue("current", AdminProfile);
        WriteConfigValue("default", AdminProfile);
        WriteIniValue("setts", "s1", "1", ProfileFilePath(AdminProfile, "cfg.txt"));
    }

    // The main window shows and is brought to the front; once it is active on top, `next` runs.
    static void thenMainWindow(Steps &steps, std::function<void()> next)
    {
        steps.then("main window shown", test::formShown<frmMain>,
                   [] { Forms::get<frmMain>().showInFront(); });
        steps.then("main window", formOnTop<frmMain>, std::move(next));
    }
    static void showMain() { Forms::get<frmMain>().show(); }
};

TEST_F(BoxesOnTop, PrintingErrorAfterTheNoPrinterBoxOpensAboveTheReport)
{
    const platform::PrintHandler desktopPrinter =
        platform::setPrintHandler([](const platform::PrintJob &) { return platform::vbErrorFor(484); });
    frmRaport &report = Forms::get<frmRaport>();
    Steps steps;
    thenMainWindow(steps, [&] { report.showModal(); });
    steps.then("report", formOnTop<frmRaport>, [] { test::pressKeys("alt+p"); });
    thenBox(steps, LanguageText(283));
    thenBox(steps, platform::vbErrorFor(484).description);
    steps.then("report after the boxes", formOnTop<frmRaport>, [] { test::pressKeys("Escape"); });
    steps.run(showMain);
    platform::setPrintHandler(desktopPrinter);
    EXPECT_EQ(steps.failure(), "");
}

TEST_F(BoxesOnTop, FailedSaveOfTheReportShowsItsBoxAboveTheReport)
{
    // The save dialog's stand-in is a modal window of its own that Return closes, as the file
    // dialog closes just before the box; it then names a file in a missing folder.
    const QString target = env.root() + "/no such folder/report.txt";
    const platform::SaveFileHandler desktopDialog =
        platform::setSaveFileHandler([target](const platform::SaveFileRequest &request) {
            QDialog dialog(request.owner);
            dialog.setWindowTitle("Save as");
            auto *save = new QPushButton("Save", &dialog);
            save->setDefault(true);
            QObject::connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
            return dialog.exec() == QDialog::Accepted ? target : QString();
        });
    const auto saveDialog = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == "Save as")
                return test::onTopAndActive(window);
        }
        return QStringLiteral("not shown");
    };
    frmRaport &report = Forms::get<frmRaport>();
    Steps steps;
    thenMainWindow(steps, [&] { report.showModal(); });
    steps.then("report", formOnTop<frmRaport>, [] { test::pressKeys("alt+s"); });
    steps.then("save dialog", saveDialog, [] { test::pressKeys("Return"); });
    thenBox(steps, LanguageText(340));
    steps.then("report after the box", formOnTop<frmRaport>, [] { test::pressKeys("Escape"); });
    steps.run(showMain);
    platform::setSaveFileHandler(desktopDialog);
    EXPECT_EQ(steps.failure(), "");
}

TEST_F(BoxesOnTop, FailedCopyOfAnImportShowsItsBoxAfterTheQuestion)
{
    const QString source = env.root() + "/good.kfx";
    Entries.append(test::titledEntry("Bank", "pw"));
    ASSERT_FALSE(SaveEntryFile(source).isError());
    Entries.clear();
    const platform::OpenFileHandler desktopDialog =
        platform::setOpenFileHandler([source](const platform::OpenFileRequest &) { return source; });
    const QString listDat = EntryFilePath();
    frmImport &import = Forms::get<frmImport>();
    Steps steps;
    thenMainWindow(steps, [&] {
        // A folder where the list should be: the copy fails.
        QFile::remove(listDat);
        QDir().mkdir(listDat);
        import.showModal();
    });
    steps.then("import", formOnTop<frmImport>, [&] {
        import.Command3->click();
        import.Command1->click();
    });
    thenBox(steps, LanguageText(181), "y");
    thenBox(steps, LanguageText(338));
    steps.then("import after the boxes", formOnTop<frmImport>, [&] { import.Command4->click(); });
    steps.run(showMain);
    platform::setOpenFileHandler(desktopDialog);
    QDir().rmdir(listDat);
    EXPECT_EQ(steps.failure(), "");
}

TEST_F(BoxesOnTop, SecondStartsBoxOpensAboveTheFirstInstancesMainWindow)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("KEYFOLD_MESSAGE_LOG");
    QProcess first;
    QProcess second;
    for (QProcess *process : {&first, &second}) {
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    const QString program = KEYFOLD_PROGRAM_DIR "/orv_kfold";
    const QString mainTitle = AppTitle + " - " + AdminProfile;
    first.start(program, {});
    Steps steps;
    // The user works in the first instance's main window, kept on top, when the second start
    // comes.
    steps.then(
        "first instance's main window",
        [&] {
            const QString onTop = processOnTop(first, mainTitle, false);
            return onTop.isEmpty() ? test::centredOnScreen(test::desktop().stackingOrder().back()) : onTop;
        },
        [] {
            // A click on the title bar.
            const QRect inside = test::desktop().clientRect(test::desktop().stackingOrder().back());
            test::xdotool({"mousemove", QString::number(inside.center().x()),
                           QString::number(inside.top() - 8), "click", "1"});
        });
    steps.then(
        "first instance's main window active", [&] { return processOnTop(first, mainTitle, true); },
        [&] { second.start(program, {}); });
    steps.then("second start's box", [&] {
        const QString onTop = processOnTop(second, AppTitle, true);
        return onTop.isEmpty() ? test::centredOnScreen(test::desktop().stackingOrder().back()) : onTop;
    });
    steps.run();
    second.kill();
    second.waitForFinished();
    // The first instance ends as it does at a logout.
    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished();
    }
    EXPECT_EQ(steps.failure(), "");
}

// An earlier check found a newer version and its Yes opened the update page in another program,
// which took the keyboard; a click brings the user back to the main window, where a second
// check finds none. Once its box and its window have closed, the main window has the keyboard,
// also when the window manager comes late: it is paused until the program has closed both.
TEST_F(BoxesOnTop, UpdateChecksBoxGivesTheKeyboardBackAfterThePageTookIt)
{
    test::LocalHttpServer server;
    server.body = "2.11";
    qputenv("KEYFOLD_WEB_HOST", server.host());
    QProcess browser;
    const platform::OpenUrlHandler desktopOpener =
        platform::setOpenUrlHandler([&browser](const QUrl &page, const platform::OpenEnded &) {
            browser.start(QCoreApplication::applicationFilePath(), {"--other-program", page.toString()});
            return true;
        });
    const auto pageActive = [&browser] {
        const test::XDesktop &desktop = test::desktop();
        const std::uint32_t active = desktop.activeWindow();
        if (active && desktop.windowProcess(active) == browser.processId())
            return QString();
        return QStringLiteral("the page has not the keyboard; ") + desktop.describe();
    };
    const auto checkForUpdates = [] {
        test::pressKeys("alt+h");
        test::pressKeys("c");
    };
    frmMain &main = Forms::get<frmMain>();
    Steps steps;
    thenMainWindow(steps, checkForUpdates);
    thenBox(steps, LanguageText(144), "y");
    steps.then("update page", pageActive, [&main] {
        const QRect inside = test::desktop().clientRect(static_cast<std::uint32_t>(main.window()->winId()));
        test::xdotool({"mousemove", QString::number(inside.center().x()), QString::number(inside.top() - 8),
                       "click", "1"});
    });
    steps.then("main window again", formOnTop<frmMain>, [&server, checkForUpdates] {
        server.body = "2.10";
        checkForUpdates();
    });
    steps.then(
        "box \"" + LanguageText(146) + "\"",
        [] {
            QMessageBox *box = test::shownBox(LanguageText(146));
            return box ? test::onTopAndActive(box) : QStringLiteral("no such box");
        },
        [] {
            test::desktop().pauseManager();
            test::pressKeys("Return");
        });
    steps.then(
        "update check closed",
        [] {
            return Forms::isLoaded<frmUpdate>() || test::shownBox(LanguageText(146)) ? QStringLiteral("open")
                                                                                     : QString();
        },
        [] { test::desktop().resumeManager(); });
    steps.then("main window after the check", formOnTop<frmMain>);
    steps.run(showMain);
    test::desktop().resumeManager();
    platform::setOpenUrlHandler(desktopOpener);
    qunsetenv("KEYFOLD_WEB_HOST");
    browser.kill();
    browser.waitForFinished();
    EXPECT_EQ(steps.failure(), "");
}

} // namespace
} // namespace kf
