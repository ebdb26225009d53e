// Clipboard, shell-open and on-top services, run against recording seams
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/FileDialogs.h"
#include "platform/Shell.h"
#include "services/ShellMod.h"
#include "services/modClipboard.h"
#include "services/modFormOnTop.h"

#include "ShellRecorder.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

using namespace kf;
using namespace kf::platform;
using kf::test::ShellRecorder;

namespace {

// A clipboard of our own for one test.
class ClipboardRecorder
{
public:
    // Both lambdas capture this, so every clipboard write and read goes to this object. The
    // setters return the hooks they replace, and those are kept for the destructor.
    ClipboardRecorder()
    {
        m_previousWriter = setClipboardWriter([this](const QString &text) {
            ++writes;
            contents = text;
        });
        m_previousReader = setClipboardReader([this] { return contents; });
    }
    // The previous hooks are put back here, so any clipboard call made after this object is gone
    // reaches whatever was installed before it. Nested recorders must end in reverse order.
    ~ClipboardRecorder()
    {
        setClipboardWriter(m_previousWriter);
        setClipboardReader(m_previousReader);
    }

    QString contents;
    // Counts calls to the writer, which shows whether a write happened even when the contents end
    // up empty.
    int writes = 0;

private:
    ClipboardWriter m_previousWriter;
    ClipboardReader m_previousReader;
};

// The number thrown by ShellOpen, or 0 when it returned normally.
int thrownNumber(const QString &file, bool raiseErrors)
{
    // Window shown as 1 and raiseErrors passed straight through. A caught VbError gives its
    // number; a normal return gives 0, so with raiseErrors false a failure reads the same as
    // success.
    try {
        ShellOpen(nullptr, file, QString(), QString(), 1, raiseErrors);
    } catch (const VbError &e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(Clipboard, CopyStoresTheCodePageRendering)
{
    test::TestEnvironment env;
    ClipboardRecorder clipboard;
    struct Case
    {
        int codePage;
        QString text, expected;
    };
    const Case cases[] = {
        {1250, QStringLiteral(u"€ął→x"), QStringLiteral(u"€ął?x")},
        {1252, QStringLiteral(u"€ął→x"), QStringLiteral(u"€???x")},
        {1250, QStringLiteral(u"Zażółć gęślą jaźń"), QStringLiteral(u"Zażółć gęślą jaźń")},
    };
    for (const Case &c : cases) {
        setCodePageForTests(c.codePage);
        CopyToClipboard(c.text);
        EXPECT_EQ(clipboard.contents, c.expected) << "code page " << c.codePage;
    }
}

// Copying an empty text still calls the writer, so the old contents are replaced rather than left
// behind. That is why two writes are counted.
TEST(Clipboard, CopyingTheEmptyTextEmptiesTheClipboard)
{
    ClipboardRecorder clipboard;
    CopyToClipboard(QStringLiteral("old secret"));
    CopyToClipboard(QString());
    EXPECT_EQ(clipboard.writes, 2);
    // clipboardText goes through the recorder's reader, so this sees what the last write stored.
    EXPECT_EQ(clipboardText(), QString());
}

// shellResultError turns a shell result code into the VbError to raise, or nothing. Both 0 and 8
// become 7, and 28 is raised as 25 with its own text. Results missing from the raising list, such
// as 1, 33 or 42, give no error.
TEST(ShellOpen, ResultTableGivesTheRaisedErrors)
{
    struct Case
    {
        int result;
        int number;                        // 0: nothing raised
        // When null, the expected text is looked up through vbErrorFor. This ties the two tables
        // together.
        const char *description = nullptr; // nullptr: the standard description of the number
    };
    const Case cases[] = {
        {0, 7},
        {2, 53},
        {3, 76},
        {5, 70},
        {8, 7},
        {11, 321},
        {26, 26, "A Sharing violation occurred."},
        {27, 27, "The filename association is incomplete or invalid."},
        {28, 25, "The DDE transaction could not be completed because the request timed out."},
        {29, 29, "The DDE transaction failed."},
        {30, 30,
         "The DDE transaction could not be completed because other DDE transactions were being processed."},
        {32, 48},
        {1, 0},
        {4, 0},
        {6, 0},
        {7, 0},
        {9, 0},
        {10, 0},
        {12, 0},
        {25, 0},
        {31, 0},
        {33, 0},
        {42, 0},
    };
    for (const Case &c : cases) {
        const auto error = shellResultError(c.result);
        if (c.number == 0) {
            EXPECT_FALSE(error.has_value()) << "result " << c.result;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << "result " << c.result;
        EXPECT_EQ(error->number, c.number) << "result " << c.result;
        const QString expected =
            c.description ? QString::fromLatin1(c.description) : vbErrorFor(c.number).description;
        EXPECT_EQ(error->description, expected) << "result " << c.result;
        // Guards against an entry whose table text is empty, which would otherwise match an empty
        // expected string.
        EXPECT_FALSE(error->description.isEmpty()) << "result " << c.result;
    }
}

// Local failures are found before the desktop is involved. A missing file or an empty name gives
// 53, and a missing folder or a path running through a file gives 76. An unreadable file gives 70.
// With raiseErrors false the same calls return quietly.
TEST(ShellOpen, LocalPathFailuresRaiseTheirErrorOnlyWhenAsked)
{
    test::TestEnvironment env;
    const QString folder = env.root() + "/docs";
    QDir().mkpath(folder);
    test::writeAll(folder + "/locked.txt", "x");
    // Leaving only the owner-write bit makes the file unreadable, which is what produces error 70.
    QFile::setPermissions(folder + "/locked.txt", QFileDevice::WriteOwner);

    struct Case
    {
        QString file;
        int number;
    };
    const Case cases[] = {
        {folder + "/missing.txt", 53},          {QString(), 53},
        {folder + "/no such folder/a.txt", 76}, {folder + "/locked.txt/a.txt", 76},
        {folder + "/locked.txt", 70},
    };
    // Permission bits bind only for an ordinary user.
    test::runAsOrdinaryUser(env, [&] {
        ShellRecorder shell;
        for (const Case &c : cases) {
            EXPECT_EQ(thrownNumber(c.file, true), c.number) << c.file.toStdString();
            EXPECT_EQ(thrownNumber(c.file, false), 0) << c.file.toStdString();
        }
        // No failing path reaches the desktop: nothing is opened and no program is asked for.
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(shell.programQuestions, 0);
    });
}

TEST(ShellOpen, AddressesAndFilesOpenAsOneUrl)
{
    test::TestEnvironment env;
    const QString file = env.root() + "/my docs/a;b $(x) & c.pdf";
    test::writeAll(file, "x");
    struct Case
    {
        QString text;
        QUrl expected;
    };
    const Case cases[] = {
        {QStringLiteral("https://example.com/a b?q=1&r=2#top"),
         QUrl(QStringLiteral("https://example.com/a b?q=1&r=2#top"))},
        {QStringLiteral("mailto:someone@example.com"), QUrl(QStringLiteral("mailto:someone@example.com"))},
        {QStringLiteral("file:///nowhere/x.txt"), QUrl(QStringLiteral("file:///nowhere/x.txt"))},
        {file, QUrl::fromLocalFile(file)},
        // A web address typed without its scheme.
        {QStringLiteral("www.example.com"), QUrl(QStringLiteral("http://www.example.com"))},
        {QStringLiteral("WWW.Example.com/a b?q=1"), QUrl(QStringLiteral("http://WWW.Example.com/a b?q=1"))},
    };
    for (const Case &c : cases) {
        ShellRecorder shell;
        EXPECT_NO_THROW(ShellOpen(nullptr, c.text, QString(), QString()));
        ASSERT_EQ(shell.opened.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(shell.opened[0], c.expected);
        // The string forms are compared as well, so the URL must be spelled exactly as expected
        // and not only compare equal.
        EXPECT_EQ(shell.opened[0].toString(), c.expected.toString());
        EXPECT_EQ(shell.programQuestions, 0);
    }
}

// Only "www." makes a text without scheme an address; every other one is a local file.
TEST(ShellOpen, TextWithoutSchemeIsAFileUnlessItStartsWithWww)
{
    for (const QString text : {"example.com", "wwwexample.com", "www", "my www.example.com"}) {
        ShellRecorder shell;
        EXPECT_EQ(thrownNumber(text, true), 53) << text.toStdString();
        EXPECT_TRUE(shell.opened.empty());
    }
}

TEST(ShellOpen, NoAssociationStartsTheChosenProgramWithTheFileAsOneArgument)
{
    test::TestEnvironment env;
    const QString folder = env.root() + "/my docs/";
    const QString file = folder + "a;b $(touch x) c.odt";
    test::writeAll(file, "x");
    struct Case
    {
        QString target, directory, parameters;
        QStringList arguments;
        QString workingFolder;
    };
    const Case cases[] = {
        {file, QString(), QString(), {file}, folder},
        {file, QStringLiteral("/srv/elsewhere"), QString(), {file}, QStringLiteral("/srv/elsewhere")},
        {file, QString(), QStringLiteral("--new-window \"a b\""), {"--new-window", "a b", file}, folder},
        {QStringLiteral("https://example.com/x"), QString(), QString(), {"https://example.com/x"}, QString()},
        {QStringLiteral("www.example.com/x/y"), QString(), QString(), {"www.example.com/x/y"}, QString()},
    };
    for (const Case &c : cases) {
        ShellRecorder shell;
        shell.desktopHasProgram = false;
        // Queued answer for the single program question; the recorder hands it out when asked.
        shell.programAnswers.push_back(QStringLiteral("/usr/bin/editor"));
        EXPECT_NO_THROW(ShellOpen(nullptr, c.target, c.parameters, c.directory, 1, true));
        EXPECT_EQ(shell.programQuestions, 1);
        ASSERT_EQ(shell.started.size(), 1u) << c.target.toStdString();
        EXPECT_EQ(shell.started[0].program, QStringLiteral("/usr/bin/editor"));
        EXPECT_EQ(shell.started[0].arguments, c.arguments);
        EXPECT_EQ(shell.started[0].workingFolder, c.workingFolder);
    }
}

// No answer is queued, so the choice is treated as cancelled. Nothing starts, and even with
// raiseErrors true no error is raised.
TEST(ShellOpen, CancelledProgramChoiceStartsNothingAndRaisesNothing)
{
    test::TestEnvironment env;
    const QString file = env.root() + "/a.unknown";
    test::writeAll(file, "x");
    ShellRecorder shell;
    shell.desktopHasProgram = false;
    EXPECT_NO_THROW(ShellOpen(nullptr, file, QString(), QString(), 1, true));
    EXPECT_EQ(shell.programQuestions, 1);
    EXPECT_TRUE(shell.started.empty());
}

// The desktop tells after the call whether a program took the file; the owner may be gone by then.
TEST(ShellOpen, LateNoProgramAsksWithTheOwnerWhileItLives)
{
    test::TestEnvironment env;
    const QString file = env.root() + "/a.unknown";
    test::writeAll(file, "x");
    struct Case
    {
        bool hasProgram, ownerCloses;
        int questions;
    };
    const Case cases[] = {{false, false, 1}, {false, true, 1}, {true, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasProgram << c.ownerCloses);
        ShellRecorder shell;
        // endLater holds back the desktop's verdict until endOpeners, so it arrives after
        // ShellOpen has returned.
        shell.endLater = true;
        shell.desktopHasProgram = c.hasProgram;
        shell.programAnswers.push_back(QStringLiteral("/usr/bin/editor"));
        auto owner = std::make_unique<QWidget>();
        // Raw pointer kept only to compare with the recorded owner; it is never used after the
        // owner is destroyed.
        QWidget *const shown = owner.get();
        EXPECT_NO_THROW(ShellOpen(shown, file, QString(), QString(), 1, true));
        EXPECT_EQ(shell.programQuestions, 0) << "nothing is asked before the desktop tells";
        if (c.ownerCloses)
            owner.reset();
        shell.endOpeners();
        ASSERT_EQ(shell.programQuestions, c.questions);
        if (c.questions == 0)
            continue;
        // A closed owner must not be passed on; the question is then asked with no owner at all.
        EXPECT_EQ(shell.programOwners[0], c.ownerCloses ? nullptr : shown);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].arguments, QStringList{file});
        // The fallback working folder is the file's folder with a trailing "/".
        EXPECT_EQ(shell.started[0].workingFolder, env.root() + "/");
    }
}

// SetFormOnTop shows a hidden window and sets or clears the stay-on-top flag to match onTop. It
// uses no-activation only around the show, so afterwards the attribute is unset.
TEST(SetFormOnTop, ShowsTheWindowWithTheFlagAndWithoutActivating)
{
    QWidget window;
    ASSERT_FALSE(window.isVisible());
    for (const bool onTop : {true, false}) {
        SetFormOnTop(&window, onTop);
        EXPECT_TRUE(window.isVisible()) << onTop;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_FALSE(window.testAttribute(Qt::WA_ShowWithoutActivating)) << "the attribute is given back";
    }
}
