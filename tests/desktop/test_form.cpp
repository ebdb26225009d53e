// Window layer: the form model's load, unload, close and registry; twips
#include "platform/desktop/Form.h"
#include "platform/desktop/Twips.h"

#include "WhileFormOpen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace kf {
namespace {

// A small window that counts its events and has one control with a design text.
class frmProbe : public Form
{
public:
    // A QPointer lets the tests see this control turn null once its window has been deleted after
    // an unload.
    QPointer<QLineEdit> Text1;
    // Each counter records how many times its handler has run, so the tests can check that a call
    // loaded or unloaded the form exactly once.
    int initializeCount = 0;
    int loadCount = 0;
    int unloadCount = 0;
    int closeRequests = 0;
    // When set, Form_Load unloads the form again at once, which lets a test show that a form can
    // refuse its own load.
    bool unloadInLoad = false;
    // Picks FormDialog over a plain QWidget in createWindow, so it must be set before the load
    // that builds the window.
    bool dialog = false;

protected:
    // A new window and line edit are made on every load, so after an unload and a reload the text
    // is back to "design", whatever was typed before.
    QWidget *createWindow() override
    {
        QWidget *window = dialog ? new FormDialog : new QWidget;
        Text1 = new QLineEdit(QStringLiteral("design"), window);
        return window;
    }
    void Form_Initialize() override { ++initializeCount; }
    void Form_Load() override
    {
        ++loadCount;
        if (unloadInLoad)
            unload();
    }
    void Form_Unload() override { ++unloadCount; }
    // Every close request is answered by unloading, so the close box and Escape both leave the
    // form unloaded.
    void Form_QueryClose() override
    {
        ++closeRequests;
        unload();
    }
};

class FormModel : public ::testing::Test
{
protected:
    // Resetting the registry after each test means the next Forms::get builds a fresh form, with
    // every counter at zero.
    void TearDown() override { Forms::resetForTests(); }
};

TEST_F(FormModel, FirstReferenceLoadsOnceAndUnloadRestoresDesignState)
{
    frmProbe &form = Forms::get<frmProbe>();
    // A second get returns the same instance and does not initialize it again.
    EXPECT_EQ(&form, &Forms::get<frmProbe>());
    EXPECT_EQ(form.initializeCount, 1);
    // Getting the form does not load it; only load or show does.
    EXPECT_FALSE(form.isLoaded());

    form.load();
    EXPECT_EQ(form.loadCount, 1);
    form.Text1->setText(QStringLiteral("changed"));
    // Showing a form that is already loaded does not run Form_Load again.
    form.show();
    EXPECT_EQ(form.loadCount, 1);
    EXPECT_TRUE(form.window()->isVisible());

    form.unload();
    EXPECT_EQ(form.unloadCount, 1);
    EXPECT_FALSE(form.isLoaded());
    // The window is removed through deferred deletion, so those posted events are flushed before
    // checking that the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.Text1.isNull());

    form.load();
    EXPECT_EQ(form.loadCount, 2);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("design"));
    // Form_Initialize runs once for each instance, not once for each load.
    EXPECT_EQ(form.initializeCount, 1);
}

TEST_F(FormModel, CloseBoxAndEscapeAskTheForm)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.dialog = true;
    form.show();
    form.window()->close();
    EXPECT_EQ(form.closeRequests, 1);
    EXPECT_FALSE(form.isLoaded());

    form.show();
    // Escape sent to the dialog must reach Form_QueryClose the same way the close box did.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.window(), &escape);
    EXPECT_EQ(form.closeRequests, 2);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(FormModel, WindowThatUnloadsInItsLoadIsNotShown)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.unloadInLoad = true;
    // show runs Form_Load, which unloads again, so no window may be left visible or listed as
    // loaded.
    form.show();
    EXPECT_EQ(form.loadCount, 1);
    EXPECT_EQ(form.unloadCount, 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
}

TEST_F(FormModel, ModalShowReturnsWhenTheWindowUnloads)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.dialog = true;
    // A zero-delay timer fires only once showModal's event loop is running, so it can check that
    // the window is modal and then unload it, which must make showModal return.
    QTimer::singleShot(0, [&form] {
        EXPECT_TRUE(form.window()->isModal());
        form.unload();
    });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.unloadCount, 1);
}

// A click that opens no window fails the check and leaves nothing to run afterwards.
TEST_F(FormModel, WhileFormOpenWithoutAWindowLeavesNothingBehind)
{
    QPushButton opensNothing;
    opensNothing.show();
    int runs = 0;
    const std::function<void(frmProbe &)> inside = [&](frmProbe &) { ++runs; };
    // The helper must report a nonfatal failure whose message contains "ran" when the click opens
    // no frmProbe.
    EXPECT_NONFATAL_FAILURE(test::whileFormOpen<frmProbe>(&opensNothing, inside), "ran");
    // Any queued work from the helper is flushed here, so a callback left behind would have raised
    // runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
}

// A window with a box and two buttons, OK (the default when asked) and Other, that count clicks.
class frmButtons : public Form
{
public:
    QPointer<QLineEdit> Text1;
    QPointer<QPushButton> cmdOK, cmdOther;
    bool dialog = false;
    bool withDefault = true;
    int okClicks = 0;
    int otherClicks = 0;

protected:
    QWidget *createWindow() override
    {
        QWidget *window = dialog ? new FormDialog : new QWidget;
        auto *layout = new QVBoxLayout(window);
        Text1 = new QLineEdit(window);
        cmdOK = new QPushButton(QStringLiteral("OK"), window);
        // OK is the default button only when withDefault is set; the last two table rows turn it
        // off.
        cmdOK->setDefault(withDefault);
        cmdOther = new QPushButton(QStringLiteral("Other"), window);
        // Even a button that is no automatic default takes Enter while it has the focus.
        cmdOther->setAutoDefault(false);
        for (QWidget *control :
             {static_cast<QWidget *>(Text1), static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdOther)})
            layout->addWidget(control);
        // Using the window as the connection context drops these connections when the window is
        // deleted on unload.
        QObject::connect(cmdOK, &QPushButton::clicked, window, [this] { ++okClicks; });
        QObject::connect(cmdOther, &QPushButton::clicked, window, [this] { ++otherClicks; });
        return window;
    }
};

TEST_F(FormModel, EnterPressesTheFocusedButtonElseTheDefaultOne)
{
    struct Case
    {
        const char *name;
        bool dialog, withDefault;
        int focus; // 0 the box, 1 OK, 2 Other
        Qt::Key key;
        int okClicks, otherClicks;
    };
    // For example, in "window without default, box" Return in the line edit clicks nothing, while
    // in "window without default, Other" the focused Other still takes it.
    const Case cases[] = {
        {"dialog, box", true, true, 0, Qt::Key_Return, 1, 0},
        {"dialog, Other", true, true, 2, Qt::Key_Return, 0, 1},
        {"dialog, OK", true, true, 1, Qt::Key_Enter, 1, 0},
        {"window, box", false, true, 0, Qt::Key_Enter, 1, 0},
        {"window, Other", false, true, 2, Qt::Key_Return, 0, 1},
        {"window without default, box", false, false, 0, Qt::Key_Return, 0, 0},
        {"window without default, Other", false, false, 2, Qt::Key_Return, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The registry is not reset inside the loop, so every case reuses one instance; the
        // options and counters are set again before show builds the new window.
        frmButtons &form = Forms::get<frmButtons>();
        form.dialog = c.dialog;
        form.withDefault = c.withDefault;
        form.okClicks = form.otherClicks = 0;
        form.show();
        QWidget *w = form.window();
        w->activateWindow();
        // Key clicks reach only the focused widget of an active window, so the case stops if
        // activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget *focus[] = {form.Text1, form.cmdOK, form.cmdOther};
        focus[c.focus]->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focus[c.focus]->hasFocus());
        EXPECT_EQ(defaultButtonOf(w), c.withDefault ? form.cmdOK.data() : nullptr);
        QTest::keyClick(focus[c.focus], c.key);
        EXPECT_EQ(form.okClicks, c.okClicks);
        EXPECT_EQ(form.otherClicks, c.otherClicks);
        // A disabled default button takes nothing.
        form.cmdOK->setEnabled(false);
        EXPECT_EQ(defaultButtonOf(w), nullptr);
        // Unloading here makes the next case build a window with its own dialog and default
        // settings.
        form.unload();
    }
}

TEST(Twips, FifteenTwipsToThePixelRoundedHalfAwayFromZero)
{
    const struct
    {
        int twips;
        int pixels;
    } cases[] = {{0, 0},     {7, 0},      {8, 1},       {15, 1},  {5880, 392},
                 {1320, 88}, {-840, -56}, {-1000, -67}, {945, 63}};
    for (const auto &c : cases)
        EXPECT_EQ(twips(c.twips), c.pixels) << c.twips;
    // Each of the four values is converted on its own: 1800 gives 120, 720 gives 48, 2415 gives
    // 161 and 345 gives 23.
    EXPECT_EQ(twipsRect(1800, 720, 2415, 345), QRect(120, 48, 161, 23));
}

} // namespace
} // namespace kf
