// Image button: fixed height, the tick after creation, looks, toggle and Click
#include "mainwindow/Command.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace kf {
namespace {

using Face = Command::Face;

// Gives each Face a readable word so that a failed face check prints a name rather than a raw enum
// value. "?" is returned only for a value outside the three listed cases.
const char *faceName(Face face)
{
    switch (face) {
    case Face::Normal:
        return "Normal";
    case Face::Over:
        return "Over";
    case Face::Down:
        return "Down";
    }
    return "?";
}

// Builds a QEnterEvent at (5, 5) with matching local, scene and global positions. It sends the
// event straight to the button, so the button sees the pointer arrive without a real cursor move.
// sendEvent delivers it at once, before the next check runs.
void enter(Command &c)
{
    const QPointF inside(5, 5);
    QEnterEvent event(inside, inside, c.mapToGlobal(inside));
    QApplication::sendEvent(&c, &event);
}

// The counterpart of enter: a bare Leave event sent straight to the button. The tests use it to
// bring the look back from Over to Normal.
void leave(Command &c)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&c, &event);
}

// Lets the one-shot timer of creation run.
void waitForTick(Command &c)
{
    // The timer is looked up by its object name among the button's children, and the test stops if
    // it is absent. qWaitFor runs the event loop for up to 2000 ms until the timer is inactive. A
    // single-shot timer is inactive once it has fired.
    QTimer *timer = c.findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));
}

// A form holding the buttons, on screen as on the toolbar.
class CommandTest : public ::testing::Test
{
protected:
    // The host is placed on screen and shown before any button is made, so each button is visible
    // and can be pressed, hovered and grabbed.
    void SetUp() override
    {
        host.setGeometry(100, 100, 400, 120);
        host.show();
    }

    // The host is the parent, so it owns every button and deletes them at teardown, and the
    // returned reference stays valid for the whole test. Both flags are set before show() and so
    // before the creation tick reads them. The asked size is 1200 x 375 twips.
    Command &make(bool canBeChecked = false, bool isChecked = false)
    {
        auto *c = new Command(&host);
        c->setCanBeChecked(canBeChecked);
        c->setIsChecked(isChecked);
        c->setGeometry(20, 20, twips(1200), twips(375));
        c->show();
        return *c;
    }

    QWidget host;
};

// Resizing keeps the asked width but always forces 375 twips of height. The right strip stays 30
// twips wide at the right edge. For example, asking 2250 x 100 gives twipsSize(2250, 375), and
// picRight starts at twips(2250) - twips(30).
TEST_F(CommandTest, HeightIsFixedAndTheRightStripFollowsTheWidth)
{
    const struct
    {
        // The asked heights include 0 and values both below and above 375, so no asked height
        // survives.
        int width, height; // asked, in twips
    } cases[] = {{1200, 500}, {450, 375}, {2250, 100}, {3000, 0}, {405, 1000}};
    Command &c = make();
    QWidget *picRight = c.findChild<QWidget *>(QStringLiteral("picRight"));
    ASSERT_NE(picRight, nullptr);
    for (const auto &asked : cases) {
        SCOPED_TRACE(testing::Message() << asked.width << " x " << asked.height << " twips");
        c.resize(twips(asked.width), twips(asked.height));
        EXPECT_EQ(c.size(), twipsSize(asked.width, 375));
        EXPECT_EQ(picRight->geometry(), QRect(c.width() - twips(30), 0, twips(30), twips(375)));
        // setGeometry is checked separately from resize, because it also moves the button and must
        // keep the same height and strip rules.
        c.setGeometry(10, 10, twips(asked.width), twips(asked.height));
        EXPECT_EQ(c.height(), twips(375));
        EXPECT_EQ(picRight->x(), c.width() - twips(30));
    }
}

// setEnabledProperty only stores the value. Enabled() reports the stored value at once, while the
// widget's own isEnabled() changes only when the tick copies the value across.
TEST_F(CommandTest, StoredEnabledReachesTheWindowOnlyAtTheTick)
{
    Command &off = make();
    off.setEnabledProperty(false);
    EXPECT_FALSE(off.Enabled());
    // Usable until the tick.
    EXPECT_TRUE(off.isEnabled());
    QTest::mousePress(&off, Qt::LeftButton);
    EXPECT_EQ(off.face(), Face::Down);
    QTest::mouseRelease(&off, Qt::LeftButton);
    // The leave after the release returns the face to Normal, so the later check of the face after
    // the tick is not left over from this press.
    leave(off);

    waitForTick(off);
    EXPECT_FALSE(off.isEnabled());
    QSignalSpy clicks(&off, &Command::Click);
    QTest::mouseClick(&off, Qt::LeftButton);
    enter(off);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(off.face(), Face::Normal);
    EXPECT_FALSE(off.stripsVisible());

    // Later writes only store the value, in either direction.
    off.setEnabledProperty(true);
    // A second button is ticked before being switched off, to show that a write after the tick
    // does not reach the widget in either direction. The 50 ms wait gives any queued work a chance
    // to run before the checks.
    Command &on = make();
    waitForTick(on);
    on.setEnabledProperty(false);
    QTest::qWait(50);
    EXPECT_TRUE(off.Enabled());
    EXPECT_FALSE(off.isEnabled());
    EXPECT_FALSE(on.Enabled());
    EXPECT_TRUE(on.isEnabled());
}

// Before the tick no button shows strips. After it, strips show only for a toggle that is checked;
// a checked non-toggle and an unchecked toggle show none. Every face is Normal.
TEST_F(CommandTest, TickShowsAToggleCheckedLook)
{
    const struct
    {
        bool canBeChecked, isChecked, strips;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "toggle " << c.canBeChecked << ", checked " << c.isChecked);
        Command &button = make(c.canBeChecked, c.isChecked);
        EXPECT_FALSE(button.stripsVisible());
        waitForTick(button);
        EXPECT_EQ(button.face(), Face::Normal);
        EXPECT_EQ(button.stripsVisible(), c.strips);
    }
}

// One action that a case table replays in order on a fresh button.
enum class Step { Enter, Leave, PressLeft, PressRight, ReleaseLeft, ReleaseRight };

// Each case starts from a new button past its tick. A right press changes nothing unless the
// pointer is already over. A right release shows Over without strips, unless a left press came
// first. A checked toggle keeps its strips after the pointer leaves.
TEST_F(CommandTest, LooksFollowPointerAndButtons)
{
    const struct
    {
        const char *name;
        bool canBeChecked, isChecked;
        std::vector<Step> steps;
        Face face;
        bool strips;
    } cases[] = {
        {"pointer over", false, false, {Step::Enter}, Face::Over, true},
        {"pointer gone", false, false, {Step::Enter, Step::Leave}, Face::Normal, false},
        {"left press", false, false, {Step::PressLeft}, Face::Down, true},
        {"left release", false, false, {Step::PressLeft, Step::ReleaseLeft}, Face::Over, true},
        {"right press leaves the look", false, false, {Step::PressRight}, Face::Normal, false},
        {"right press when over", false, false, {Step::Enter, Step::PressRight}, Face::Over, true},
        {"right release shows over", false, false, {Step::PressRight, Step::ReleaseRight}, Face::Over, false},
        {"right release after left press",
         false,
         false,
         {Step::PressLeft, Step::PressRight, Step::ReleaseRight},
         Face::Over,
         true},
        {"checked toggle on leave", true, true, {Step::Enter, Step::Leave}, Face::Normal, true},
        {"unchecked toggle on leave", true, false, {Step::Enter, Step::Leave}, Face::Normal, false},
        {"checked non-toggle on leave", false, true, {Step::Enter, Step::Leave}, Face::Normal, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Command &button = make(c.canBeChecked, c.isChecked);
        waitForTick(button);
        // The steps run in table order, and each acts on the button before the next one is sent.
        for (const Step step : c.steps) {
            switch (step) {
            case Step::Enter:
                enter(button);
                break;
            case Step::Leave:
                leave(button);
                break;
            case Step::PressLeft:
                QTest::mousePress(&button, Qt::LeftButton);
                break;
            case Step::PressRight:
                QTest::mousePress(&button, Qt::RightButton);
                break;
            case Step::ReleaseLeft:
                QTest::mouseRelease(&button, Qt::LeftButton);
                break;
            case Step::ReleaseRight:
                QTest::mouseRelease(&button, Qt::RightButton);
                break;
            }
        }
        // The actual face is streamed as a name so a mismatch is readable.
        EXPECT_EQ(button.face(), c.face) << faceName(button.face());
        EXPECT_EQ(button.stripsVisible(), c.strips);
    }
}

TEST_F(CommandTest, ToggleFlipsOnClickAndShowsCheckedOnLeave)
{
    Command &c = make(true, false);
    waitForTick(c);
    // What the Click handler sees: the value already flipped, the look not yet updated.
    std::vector<std::pair<bool, Face>> seen;
    // The lambda captures the button and the vector by reference and records the state at the
    // moment Click is emitted.
    QObject::connect(&c, &Command::Click, [&] { seen.emplace_back(c.IsChecked(), c.face()); });

    // First round: the click checks the toggle. Leaving then shows Normal with strips, which is
    // the checked look.
    enter(c);
    QTest::mouseClick(&c, Qt::LeftButton);
    EXPECT_TRUE(c.IsChecked());
    EXPECT_EQ(c.face(), Face::Over);
    leave(c);
    EXPECT_EQ(c.face(), Face::Normal);
    EXPECT_TRUE(c.stripsVisible());

    // Second round: the click unchecks the toggle, so after leaving no strips remain.
    enter(c);
    QTest::mouseClick(&c, Qt::LeftButton);
    EXPECT_FALSE(c.IsChecked());
    leave(c);
    EXPECT_EQ(c.face(), Face::Normal);
    EXPECT_FALSE(c.stripsVisible());

    // In both clicks the handler saw Over, because the pointer was inside when it clicked.
    const std::vector<std::pair<bool, Face>> expected{{true, Face::Over}, {false, Face::Over}};
    EXPECT_EQ(seen, expected);
}

// For a non-toggle, IsChecked keeps its starting value through three clicks and no strips show
// after leaving. Click is still emitted each time, so the count is 3 for either starting value.
TEST_F(CommandTest, NonToggleNeverFlips)
{
    for (const bool checked : {false, true}) {
        Command &c = make(false, checked);
        waitForTick(c);
        QSignalSpy clicks(&c, &Command::Click);
        for (int i = 0; i < 3; ++i) {
            enter(c);
            QTest::mouseClick(&c, Qt::LeftButton);
            leave(c);
            EXPECT_EQ(c.IsChecked(), checked);
            EXPECT_FALSE(c.stripsVisible());
        }
        EXPECT_EQ(clicks.count(), 3);
    }
}

// The press is at (10, 10). The release lands either on the last pixel inside, at (width - 1,
// height - 1), or 5 px past the right edge. Only a left release inside emits Click.
TEST_F(CommandTest, OnlyALeftReleaseInsideClicks)
{
    const struct
    {
        const char *name;
        Qt::MouseButton button;
        bool releaseInside;
        int clicks;
    } cases[] = {
        {"left inside", Qt::LeftButton, true, 1},
        {"left dragged away", Qt::LeftButton, false, 0},
        {"right", Qt::RightButton, true, 0},
        {"middle", Qt::MiddleButton, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each button is an unchecked toggle, so IsChecked ends true exactly when one Click
        // happened. The face is Over after every release.
        Command &button = make(true, false);
        waitForTick(button);
        QSignalSpy clicks(&button, &Command::Click);
        QTest::mousePress(&button, c.button, {}, QPoint(10, 10));
        const QPoint release = c.releaseInside ? QPoint(button.width() - 1, button.height() - 1)
                                               : QPoint(button.width() + 5, 10);
        QTest::mouseRelease(&button, c.button, {}, release);
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(button.IsChecked(), c.clicks == 1);
        EXPECT_EQ(button.face(), Face::Over);
    }
}

TEST_F(CommandTest, KeyboardNeverClicksNorTakesTheFocus)
{
    QLineEdit edit(&host);
    edit.setText(QStringLiteral("search text"));
    edit.setGeometry(20, 60, 200, 24);
    edit.show();
    Command &c = make();
    waitForTick(c);
    // The window must be active before focus is checked; otherwise focusWidget would not report
    // the line edit.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit.setFocus();
    edit.selectAll();
    QSignalSpy clicks(&c, &Command::Click);

    // The line edit keeps both the focus and its full selection after the button is clicked.
    QTest::mouseClick(&c, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &edit);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("search text"));

    // Space, Return and Enter sent to the button leave the click count at the one from the mouse.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&c, key);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CommandTest, ShowsItsIconAndCaptionOnTheFace)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    Command &c = make();
    c.setPictureNormal(icon);
    // The picture is set before the tick, and the stored pixmap comes back pixel for pixel.
    waitForTick(c);
    EXPECT_EQ(c.PictureNormal().toImage(), icon.toImage());
    EXPECT_TRUE(c.Caption().isEmpty());

    // Counts the pixels right of the icon that differ from the face.
    const auto markedRightOfIcon = [&c] {
        // grab() paints the button with its children into a pixmap. The scan covers y from
        // twips(30) to twips(320), and x from twips(300) to the left edge of the right strip. It
        // counts each pixel that is not the face grey (192, 192, 192).
        const QImage image = c.grab().toImage();
        int marked = 0;
        for (int y = twips(30); y < twips(320); ++y)
            for (int x = twips(300); x < c.width() - twips(30); ++x)
                marked += image.pixelColor(x, y) != QColor(192, 192, 192);
        return marked;
    };
    const QImage bare = c.grab().toImage();
    // Both the first and the last pixel of the 16 x 16 icon are red, so the icon is drawn at
    // (twips(50), twips(60)) unscaled.
    EXPECT_EQ(bare.pixelColor(twips(50), twips(60)), QColor(Qt::red));
    EXPECT_EQ(bare.pixelColor(twips(50) + 15, twips(60) + 15), QColor(Qt::red));
    EXPECT_EQ(markedRightOfIcon(), 0);

    c.setCaption(QStringLiteral("Save"));
    EXPECT_EQ(c.Caption(), QStringLiteral("Save"));
    // A caption puts marks in the scanned area; clearing it again leaves none.
    EXPECT_GT(markedRightOfIcon(), 0);
    c.setCaption(QString());
    EXPECT_EQ(markedRightOfIcon(), 0);

    // A long caption is sized to its text, not cut at a default width.
    c.resize(twips(3600), twips(375));
    c.setCaption(QStringLiteral("Export all entries to a text file"));
    const QImage wide = c.grab().toImage();
    bool markedFarRight = false;
    // The scan looks 120 to 160 px right of twips(345), where the caption's text starts. The test
    // expects the long caption to reach that far on a button widened to 3600 twips.
    for (int y = twips(30); y < twips(320); ++y)
        for (int x = twips(345) + 120; x < twips(345) + 160; ++x)
            markedFarRight = markedFarRight || wide.pixelColor(x, y) != QColor(192, 192, 192);
    EXPECT_TRUE(markedFarRight);
}

TEST_F(CommandTest, PressesOnTheIconAndCaptionArePressesOnTheButton)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    // The toggle starts checked so the strips are shown and can be pressed. Four clicks flip the
    // state four times, which ends checked again.
    Command &c = make(true, true);
    c.setPictureNormal(icon);
    c.setCaption(QStringLiteral("Save"));
    waitForTick(c);
    ASSERT_TRUE(c.stripsVisible());
    QSignalSpy clicks(&c, &Command::Click);
    // Through the window, so the press lands on whatever child lies under the pointer.
    const struct
    {
        const char *name;
        QPoint at;
    } places[] = {
        {"icon", QPoint(twips(50) + 8, twips(60) + 8)},
        {"caption", QPoint(twips(345) + 4, twips(60) + 6)},
        {"left strip", QPoint(0, twips(150))},
        {"bottom strip", QPoint(twips(1000), c.height() - 1)},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        // mapTo turns button coordinates into host coordinates, which the window events expect.
        const QPoint at = c.mapTo(&host, place.at);
        QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(c.face(), Face::Down);
        QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(c.face(), Face::Over);
    }
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_TRUE(c.IsChecked());
}

} // namespace
} // namespace kf
