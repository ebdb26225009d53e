// Main window: what the menus, toolbar buttons and launcher images open, and the close command
#include "MainWindowFixture.h"
#include "ShellRecorder.h"

#include "mainwindow/CloseCommand.h"
#include "mainwindow/ToolWindows.h"
#include "platform/Paths.h"
#include "platform/desktop/DesktopSession.h"
#include "services/modLinki.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <vector>

namespace kf {
namespace {

using test::fullEntry;
using test::ProcessEnded;
using test::titledEntry;

// Fixture that swaps in a tool-window opener which only records each request, so a test can check
// which window a command asks for without opening it; the opener in place before is kept and put
// back on destruction.
class MenuCommands : public test::MainWindowTest
{
protected:
    MenuCommands()
    {
        // The recording lambda captures this, so it appends to this fixture's requests; the
        // returned opener is stored so the destructor can reinstall it for later tests.
        m_previousOpener = setToolWindowOpener([this](const ToolWindowRequest &r) { requests.push_back(r); });
    }
    ~MenuCommands() override { setToolWindowOpener(m_previousOpener); }

    // Requests in the order they were made; tests clear it before each command, so a size of 1
    // means the command asked for exactly one window.
    std::vector<ToolWindowRequest> requests;
    // Tests read its opened list for what went to the desktop and its started list for started
    // processes.
    test::ShellRecorder shell;

private:
    ToolWindowOpener m_previousOpener;
};

// Triggers a menu item, or clicks a toolbar button or image, by what it is.
template <class Control> void use(Control *control)
{
    // Chosen at compile time: a QAction has no widget to click, so it is triggered; any other
    // control is clicked with the left button through QTest.
    if constexpr (std::is_same_v<Control, QAction>)
        control->trigger();
    else
        QTest::mouseClick(control, Qt::LeftButton);
}

// Each row pairs a control with the window and generator target it must request; only Image6 asks
// the password generator for the MainPassword target, the rest pass None.
TEST_F(MenuCommands, EachWindowCommandOpensItsWindow)
{
    frmMain &main = openMain();
    main.show();
    using W = ToolWindow;
    using T = GeneratorTarget;
    const struct
    {
        const char *name;
        std::function<void()> use;
        ToolWindow window;
        GeneratorTarget target;
    } cases[] = {
        {"mnuImport", [&] { use(main.mnuImport.data()); }, W::Import, T::None},
        {"mnuExport", [&] { use(main.mnuExport.data()); }, W::Export, T::None},
        {"mnuPrint", [&] { use(main.mnuPrint.data()); }, W::Report, T::None},
        {"mnuReportList", [&] { use(main.mnuReportList.data()); }, W::Report, T::None},
        {"Command11", [&] { use(main.Command11.data()); }, W::Report, T::None},
        {"Command12", [&] { use(main.Command12.data()); }, W::Report, T::None},
        {"mnuPassGen", [&] { use(main.mnuPassGen.data()); }, W::PasswordGenerator, T::None},
        {"Image6", [&] { use(main.Image6.data()); }, W::PasswordGenerator, T::MainPassword},
        {"mnuSettings", [&] { use(main.mnuSettings.data()); }, W::Settings, T::None},
        {"Command18", [&] { use(main.Command18.data()); }, W::Settings, T::None},
        {"aktul", [&] { use(main.aktul.data()); }, W::Update, T::None},
        {"mnuUpdate", [&] { use(main.mnuUpdate.data()); }, W::Update, T::None},
        {"mnuAbout", [&] { use(main.mnuAbout.data()); }, W::About, T::None},
        {"mnuAbout2", [&] { use(main.mnuAbout2.data()); }, W::About, T::None},
    };
    // Clearing before each use keeps one command's request from counting for the next.
    for (const auto &c : cases) {
        requests.clear();
        c.use();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].window, c.window) << c.name;
        EXPECT_EQ(requests[0].generatorTarget, c.target) << c.name;
    }
    // None of these commands may hand anything to the desktop or show a message box.
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MenuCommands, Timer3LoadsTheHiddenUpdateWindowOncePerEnabling)
{
    frmMain &main = openMain();
    EXPECT_FALSE(main.Timer3->isActive()) << "the timer starts disabled";

    main.Timer3->start();
    // Spins the event loop for up to 3000 ms until the timer's tick has made one request.
    QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1u, 3000);
    EXPECT_EQ(requests[0].window, ToolWindow::AutoUpdate);
    // It stops after its one tick.
    EXPECT_FALSE(main.Timer3->isActive());
}

TEST_F(MenuCommands, AddressAndDocumentOpenWithTheDesktopAndEmptyBoxesOpenNothing)
{
    const QString document = env.root() + "/notes of mine.txt";
    test::writeAll(document, "text");
    PasswordEntry bank = fullEntry("Bank", "jsmith", "pw1");
    bank.Document = document;
    // The Empty entry has only a title, so its address and document boxes are blank.
    storeEntries({bank, titledEntry("Empty")});
    frmMain &main = openMain();
    main.show();
    const struct
    {
        const char *name;
        std::function<void()> use;
        QUrl opened;
    } cases[] = {
        {"mnuOpenUrl", [&] { use(main.mnuOpenUrl.data()); }, QUrl("https://bank.example")},
        {"Image5", [&] { use(main.Image5.data()); }, QUrl("https://bank.example")},
        {"mnuOpenDoc", [&] { use(main.mnuOpenDoc.data()); }, QUrl::fromLocalFile(document)},
        {"Image7", [&] { use(main.Image7.data()); }, QUrl::fromLocalFile(document)},
    };
    // Every command is tried once with Bank selected and once with Empty.
    for (const char *entry : {"Bank", "Empty"}) {
        select(main, entry);
        for (const auto &c : cases) {
            shell.opened.clear();
            c.use();
            if (QString(entry) == "Bank") {
                ASSERT_EQ(shell.opened.size(), 1u) << c.name;
                EXPECT_EQ(shell.opened[0], c.opened) << c.name;
            } else {
                EXPECT_TRUE(shell.opened.empty()) << c.name << " with an empty box";
            }
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(shell.started.empty());
}

TEST_F(MenuCommands, OpenErrorsAreShownAndTheWindowStays)
{
    const struct
    {
        QString document;
        QString box;
    } cases[] = {
        {env.root() + "/gone.txt", "Error #53: File not found"},
        {env.root() + "/no such folder/gone.txt", "Error #76: Path not found"},
    };
    frmMain &main = openMain();
    main.show();
    for (const auto &c : cases) {
        for (auto *command : {main.mnuOpenDoc.data(), main.mnuOpenUrl.data()}) {
            boxes.clear();
            // Both boxes get the same missing path, so the document command and the address
            // command each meet it.
            main.txtInterests->setBoxText(c.document);
            main.txtAddress->setBoxText(c.document);
            command->trigger();
            // Exactly one error box per command; the missing file and the missing folder give
            // different texts.
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.document.toStdString();
            EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
            EXPECT_EQ(boxes.boxes()[0].text, c.box);
            EXPECT_EQ(boxes.boxes()[0].caption, AppTitle);
        }
        boxes.clear();
        // The document image is checked as well, by its box text only.
        QTest::mouseClick(main.Image7, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
    }
    // After every error the main window is still loaded and shown.
    EXPECT_TRUE(main.isLoaded());
    EXPECT_TRUE(main.window()->isVisible());
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(MenuCommands, WebAndHelpCommandsOpenTheMakersPagesAndTheShippedTexts)
{
    // The home page is the Polish one whatever the language; readme and licence follow it.
    const QString host = "http://" + MakerWebHost();
    frmMain &main = openMain();
    // The readme and licence are expected from the English languages folder under the program
    // folder.
    const QString texts = platform::programFolder() + "/languages/English/";
    const struct
    {
        QAction *item;
        QUrl opened;
    } cases[] = {
        {main.strwww, QUrl(host + "/pl")},
        {main.mnuWWW, QUrl(host + "/pl")},
        {main.mnuForum, QUrl(host + "/forum")},
        {main.read1, QUrl::fromLocalFile(texts + "readme.txt")},
        {main.lic1, QUrl::fromLocalFile(texts + "license.txt")},
    };
    for (const auto &c : cases) {
        shell.opened.clear();
        c.item->trigger();
        ASSERT_EQ(shell.opened.size(), 1u) << c.item->text().toStdString();
        EXPECT_EQ(shell.opened[0], c.opened);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// A window of the program that is open when the close command runs.
class OtherWindow : public Form
{
public:
    // Shared by every OtherWindow; the close test resets it after showing one so it can check that
    // closing never unloads it.
    static inline int unloads = 0;

protected:
    QWidget *createWindow() override { return new QWidget; }
    void Form_Unload() override { ++unloads; }
};

TEST_F(MenuCommands, CloseUnloadsTheMainWindowThenTheTrayWindowThenEnds)
{
    storeEntries({titledEntry("Bank")});
    setOption("s3", "1");
    Forms::get<frmContainer>().show();
    frmMain &main = Forms::get<frmMain>();
    main.show();
    Forms::get<OtherWindow>().show();
    OtherWindow::unloads = 0;
    // This file existing is how the test tells that the main window has saved.
    const QString timeFile = ProfileFilePath(AdminProfile, "time.txt");
    // The tray window's unload empties the clipboard; by then the main window has saved.
    bool mainSavedFirst = false;
    // Runs when the clipboard is emptied and notes whether, at that moment, the main window was
    // already unloaded and the time file written, which checks the order.
    platform::setClipboardClearer([&] { mainSavedFirst = !main.isLoaded() && QFile::exists(timeFile); });

    // Both close items are tried; the time file and the flag are reset and the windows shown
    // again, so the second run starts as the first did.
    for (QAction *close : {main.mnuClose.data(), main.mnuClose2.data()}) {
        QFile::remove(timeFile);
        mainSavedFirst = false;
        // Closing is expected to end the process, which here throws ProcessEnded with the exit
        // code; returning normally is a failure.
        try {
            close->trigger();
            ADD_FAILURE() << "the program did not end";
        } catch (const ProcessEnded &ended) {
            EXPECT_EQ(ended.code, 0);
        }
        EXPECT_TRUE(mainSavedFirst);
        EXPECT_FALSE(Forms::isLoaded<frmContainer>());
        // The other window stays loaded and its unload is never run: only the main and tray
        // windows are unloaded.
        EXPECT_TRUE(Forms::isLoaded<OtherWindow>());
        EXPECT_EQ(OtherWindow::unloads, 0);
        Forms::get<frmContainer>().show();
        main.show();
    }
    // Drops the clearer, whose lambda holds references to this test's locals.
    platform::setClipboardClearer({});
}

TEST_F(MenuCommands, TrayCloseAfterTheCloseBoxReloadsAndSavesTheEntriesAgain)
{
    storeEntries({titledEntry("Bank")});
    frmContainer &container = Forms::get<frmContainer>();
    container.show();
    frmMain &main = Forms::get<frmMain>();
    main.show();
    // Closing through the window's close box unloads the main window.
    main.window()->close();
    ASSERT_FALSE(main.isLoaded());

    // Changed on disk while the window was closed: the tray menu reads it again.
    storeEntries({titledEntry("Bank"), titledEntry("Mail")});
    const QString timeFile = ProfileFilePath(AdminProfile, "time.txt");
    QFile::remove(timeFile);
    // A right-button release on the tray loads the main window again and reads the entries from
    // disk, so Mail is listed.
    tray->onClick(platform::TrayClick::RightRelease);
    ASSERT_TRUE(main.isLoaded());
    EXPECT_EQ(listed(main), (QStringList{"Bank", "Mail"}));
    // The tray's popup menu is closed before the close command runs from it.
    main.mnuPop->close();
    EXPECT_THROW(main.mnuClose2->trigger(), ProcessEnded);
    // Closing from the tray still saves: the time file is back and both entries are stored.
    EXPECT_TRUE(QFile::exists(timeFile));
    EXPECT_EQ(storedEntries().size(), 2u);
}

// A logout first asks the program to save; it may still be cancelled, so the program runs on.
// Only the end of the session ends it, saving as the close command does.
TEST_F(MenuCommands, SessionSaveRequestSavesAndRunsOnTheSessionEndEnds)
{
    storeEntries({titledEntry("Bank")});
    Forms::get<frmContainer>().show();
    frmMain &main = Forms::get<frmMain>();
    main.show();
    InstallEndHandlers();

    // Mail is added in memory only; storedEntries reads what is on disk, so the 2 below shows the
    // save request wrote it.
    AddEntry(Entries, titledEntry("Mail"), -1);
    EXPECT_NO_THROW(platform::runSessionSave());
    EXPECT_EQ(storedEntries().size(), 2u);
    EXPECT_TRUE(main.isLoaded());
    EXPECT_TRUE(main.window()->isVisible());
    EXPECT_TRUE(Forms::isLoaded<frmContainer>());

    AddEntry(Entries, titledEntry("Shop"), -1);
    // Quitting the event loop at once is expected to throw ProcessEnded from exec, and the 3
    // stored entries show Shop was saved on the way out.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_THROW(QCoreApplication::exec(), ProcessEnded);
    EXPECT_FALSE(main.isLoaded());
    EXPECT_EQ(storedEntries().size(), 3u);
    // Gives the desktop session empty handlers once the checks are done.
    platform::onDesktopSession({}, {});
}

} // namespace
} // namespace kf
