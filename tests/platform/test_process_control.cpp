// Restarting the program, termination signals and step lists
#include "TestEnvironment.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SessionEnd.h"
#include "platform/Shell.h"
#include "platform/Steps.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace kf::platform;
using kf::test::MessageBoxRecorder;
using kf::test::TestEnvironment;

// Carries the exit code out of the end-now handler as an exception, so the test can go on.
struct Ended
{
    int code;
};

// endNow throws Ended instead of ending the test program.
class EndNowThrows
{
public:
    EndNowThrows()
    {
        // While this object lives, every end request throws Ended with its code, and the
        // destructor installs an empty handler again.
        setEndNowHandlerForTests([](int code) { throw Ended{code}; });
    }
    ~EndNowThrows() { setEndNowHandlerForTests({}); }
};

// Programs really start, as they do on the desktop.
class RealStart
{
public:
    // setStartProgramHandler returns the handler it replaces, which is kept and put back when this
    // object goes.
    RealStart() : m_before(setStartProgramHandler(startDetachedProcess)) {}
    ~RealStart() { setStartProgramHandler(m_before); }

private:
    StartProgramHandler m_before;
};

// Gives the code that restartProgram asked to end with, or -1 with a test failure if it returned
// normally.
int restartAndCatchEnd()
{
    try {
        restartProgram(QStringLiteral("Could not start again."));
    } catch (const Ended &e) {
        return e.code;
    }
    ADD_FAILURE() << "restartProgram returned without ending";
    return -1;
}

TEST(Restart, StartsTheProgramWithOneArgumentInItsFolderAndEnds)
{
    RealStart realStart;
    TestEnvironment env;
    // Blanks, a quote and shell characters in the folder name must reach the program untouched.
    const QString folder = env.root() + "/my prog's $(folder); x";
    QDir().mkpath(folder);
    setProgramFolderForTests(folder);
    const QString script = folder + "/orv_kfold";
    // The script records its argument count, first argument and working folder. It writes them to
    // a temporary file and then moves it, so the poll below never reads a half-written file.
    kf::test::writeAll(script, "#!/bin/sh\n"
                               "printf '%s\\n' \"$#\" \"$1\" \"$(pwd)\" > started.tmp\n"
                               "mv started.tmp started.txt\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    MessageBoxRecorder boxes;
    EndNowThrows ends;
    EXPECT_EQ(restartAndCatchEnd(), 0);
    EXPECT_TRUE(boxes.boxes().empty());

    const QString started = folder + "/started.txt";
    // The program starts detached, so its output is awaited for up to five seconds.
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(started) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(kf::test::readAll(started), ("1\n/restart\n" + folder + "\n").toLocal8Bit());
}

TEST(Restart, GoesThroughTheStartSeam)
{
    TestEnvironment env;
    QString program, folder;
    QStringList arguments;
    const StartProgramHandler before =
        setStartProgramHandler([&](const QString &p, const QStringList &a, const QString &f) {
            program = p;
            arguments = a;
            folder = f;
            return QString();
        });
    MessageBoxRecorder boxes;
    EndNowThrows ends;
    EXPECT_EQ(restartAndCatchEnd(), 0);
    setStartProgramHandler(before);
    EXPECT_EQ(program, programFolder() + "/orv_kfold");
    EXPECT_EQ(arguments, QStringList{"/restart"});
    EXPECT_EQ(folder, programFolder());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Restart, FailedStartShowsAnErrorAndStillEnds)
{
    RealStart realStart;
    TestEnvironment env; // its program folder holds no program
    MessageBoxRecorder boxes;
    EndNowThrows ends;
    EXPECT_EQ(restartAndCatchEnd(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    // The lead, then the reason the system gave.
    const QStringList lines = boxes.boxes()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Could not start again."));
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Keyfold 2008"));
}

// Gives the termination signals back their default action when the test ends.
class DefaultSignalsAfterwards
{
public:
    // Sets the default action for the three signals again, so a signal after the test ends the
    // process as usual rather than reaching a handler set here.
    ~DefaultSignalsAfterwards()
    {
        for (const int sig : {SIGTERM, SIGINT, SIGHUP})
            std::signal(sig, SIG_DFL);
    }
};

// Runs the event loop until `done` or the time has passed, then a little longer so that a late
// second call would show.
void pumpEvents(const std::function<bool()> &done, int milliseconds = 2000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The extra turns run after done() or the deadline, giving a second call time to show.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

TEST(SessionEnd, HandlerRunsOnceOnTheEventLoopAndLaterRequestsInsideItAreIgnored)
{
    DefaultSignalsAfterwards restore;
    int argc = 0;
    // A QCoreApplication must exist, because the handler runs from its event loop. Zero arguments
    // and a null argv suffice.
    QCoreApplication app(argc, nullptr);
    int calls = 0;
    onTerminationRequest([&] {
        ++calls;
        // A second request while the handler runs, even with the event loop turning inside it.
        ::raise(SIGTERM);
        pumpEvents([] { return false; }, 200);
    });

    ::raise(SIGTERM);
    ::raise(SIGHUP);
    EXPECT_EQ(calls, 0); // nothing runs inside the signal itself
    pumpEvents([&] { return calls > 0; });
    // Two signals before the handler ran and one raised inside it still make exactly one call.
    EXPECT_EQ(calls, 1);

    ::raise(SIGINT); // a new request after the handler returned runs it again
    pumpEvents([&] { return calls > 1; });
    EXPECT_EQ(calls, 2);
}

TEST(SessionEnd, EachSignalReachesTheLatestHandler)
{
    DefaultSignalsAfterwards restore;
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    std::vector<int> seen;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // sig is captured by value, so each handler records its own signal. Each new registration
        // takes the place of the one before.
        onTerminationRequest([&seen, sig] { seen.push_back(sig); });
        ::raise(sig);
        pumpEvents([&] { return !seen.empty() && seen.back() == sig; });
    }
    EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
}

// runEveryStep runs each step even after an earlier one fails. It returns how many failed,
// counting VbError and std exceptions alike.
TEST(Steps, EveryStepRunsInOrderAndFailuresAreCounted)
{
    enum Kind { Ok, RaisesVbError, ThrowsStd };
    struct Case
    {
        Kind kinds[3];
        int failed;
    };
    const Case cases[] = {
        {{Ok, Ok, Ok}, 0},
        {{RaisesVbError, Ok, Ok}, 1},
        {{Ok, ThrowsStd, RaisesVbError}, 2},
        {{ThrowsStd, RaisesVbError, ThrowsStd}, 3},
    };
    for (const Case &c : cases) {
        std::vector<int> ran;
        auto step = [&](int index) -> std::function<void()> {
            // The kind is copied into the step, so the step does not depend on the case after it
            // is made.
            return [&ran, index, kind = c.kinds[index]] {
                ran.push_back(index);
                if (kind == RaisesVbError)
                    throw vbErrorFor(53);
                if (kind == ThrowsStd)
                    throw std::runtime_error("step failed");
            };
        };
        EXPECT_EQ(runEveryStep({step(0), step(1), step(2)}), c.failed)
            << "case with " << c.failed << " failures";
        EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    }
}

TEST(Steps, StepThatFailsShowsItsErrorUnderTheLead)
{
    const struct
    {
        std::function<void()> step;
        QString shown;
    } cases[] = {
        {[] {}, QString()},
        {[] { throw vbErrorFor(53); }, "Could not save\r\nError #53: File not found"},
        {[] { throw std::runtime_error("bad"); }, "Could not save\r\n" + vbErrorFor(5).boxTail()},
    };
    for (const auto &c : cases) {
        MessageBoxRecorder boxes;
        // runOrShowError returns true only for a step that throws nothing. A failure shows one
        // Error box with the lead, CRLF and the error's box tail. A std exception is shown with
        // the tail of vbErrorFor(5).
        EXPECT_EQ(runOrShowError(c.step, "Could not save", "Title"), c.shown.isEmpty());
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes.boxes()[0].text, c.shown);
        EXPECT_EQ(boxes.boxes()[0].caption, "Title");
    }
}

} // namespace
