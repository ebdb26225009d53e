// Field boxes: one-level undo, cut and paste, locked and masked boxes, line ends, focus and click
#include "platform/desktop/EditBox.h"

#include "IncomingText.h"
#include "platform/Clipboard.h"
#include "platform/StandardTexts.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kf {
namespace {

// Which box class makeBox builds: Line gives an EditLine and Area gives an EditArea. Most tests
// loop over both, so each rule is checked on the two classes.
enum class Kind { Line, Area };

const char *kindName(Kind kind)
{
    // Used in SCOPED_TRACE, so a failed expectation inside a loop over BothKinds names the kind it
    // failed for.
    return kind == Kind::Line ? "single-line box" : "multi-line box";
}

constexpr Kind BothKinds[] = {Kind::Line, Kind::Area};

class EditBoxTest : public ::testing::Test
{
protected:
    // Runs before every TEST_F. The clipboard writer and reader are reset and the clipboard text
    // is emptied, so text a test leaves on the clipboard cannot reach the next test's
    // expectations.
    void SetUp() override
    {
        platform::setClipboardWriter({});
        platform::setClipboardReader({});
        platform::setClipboardText(QString());
    }

    // The box in a shown, active window with a second control after it to move the focus to. The
    // box has the focus.
    EditBox *makeBox(Kind kind)
    {
        // Assigning a new window destroys the previous one and every widget laid out in it. A box
        // pointer from an earlier makeBox call therefore dangles, and each loop pass must use only
        // the box it has just made.
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        // The static_cast gives both branches of the conditional the common type EditBox *.
        EditBox *box = kind == Kind::Line ? static_cast<EditBox *>(new EditLine) : new EditArea(true);
        // The layout reparents the box's widget to the window, so the window owns it and deletes
        // it with itself.
        layout->addWidget(box->widget());
        // A plain QLineEdit after the box. Tab and mouse clicks move the focus here in the focus
        // and click tests.
        other = new QLineEdit;
        layout->addWidget(other);
        m_window->show();
        // Focus is only granted inside the active window, so the test waits for activation before
        // setFocus and key clicks. EXPECT rather than ASSERT is used because gtest's ASSERT macros
        // only work in functions returning void.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        box->widget()->setFocus();
        return box;
    }

    // The widget that receives the box's mouse events.
    static QWidget *mouseTarget(EditBox *box)
    {
        // A multi-line box delivers its mouse events to its viewport, not to itself, so clicks
        // aimed at the area itself would not count as clicks in the box.
        if (auto *area = dynamic_cast<EditArea *>(box))
            return area->viewport();
        return box->widget();
    }

    // anchor and position are character offsets, and position may come before anchor. For example,
    // select(box, 3, 0) gives the line setSelection(3, -3), a backwards selection of the first
    // three characters with the caret at 0. The area does the same with KeepAnchor.
    static void select(EditBox *box, int anchor, int position)
    {
        if (auto *line = dynamic_cast<EditLine *>(box)) {
            line->setSelection(anchor, position - anchor);
        } else {
            auto *area = dynamic_cast<EditArea *>(box);
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
        }
    }

    static void caretToEnd(EditBox *box)
    {
        // end(false) moves the caret without extending a selection, so typing afterwards appends
        // instead of replacing text.
        if (auto *line = dynamic_cast<EditLine *>(box))
            line->end(false);
        else
            dynamic_cast<EditArea *>(box)->moveCursor(QTextCursor::End);
    }

    // Presses the first key of a standard command (Ctrl+Z for Undo and so on).
    static void press(EditBox *box, QKeySequence::StandardKey command)
    {
        // QTest::keyClick takes the key and its modifiers separately, so the first combination of
        // the first binding is split into the two.
        const QKeyCombination key = QKeySequence::keyBindings(command).value(0)[0];
        QTest::keyClick(box->widget(), key.key(), key.keyboardModifiers());
    }

    // Opens the box's context menu from the keyboard, hands it to `use` and closes it.
    static void useContextMenu(EditBox *box, const std::function<void(QMenu &)> &use)
    {
        // The timer starts before the event is sent, so it fires from the event loop that runs
        // while the menu is open. The lambda captures by reference, which holds only because it
        // runs before useContextMenu returns. A failing ASSERT_NE leaves only the lambda.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            use(*menu);
            menu->close();
        });
        // A keyboard-reason event at the local point (2, 2), with the matching global point, opens
        // the menu as the menu key would, without mouse movement.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                box->widget()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box->widget(), &event);
    }

    // Owned by the current window through its layout and replaced by every makeBox call.
    QLineEdit *other = nullptr;

private:
    // The only owner of the window made by makeBox. It is destroyed when the fixture ends or when
    // makeBox runs again.
    std::unique_ptr<QWidget> m_window;
};

TEST_F(EditBoxTest, TypedRunIsOneChangeAndASecondUndoRestoresIt)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        box->setBoxText(QStringLiteral("Ab"));
        caretToEnd(box);
        // Typing "cde", a Backspace and "f" are one unbroken run, so together they form the single
        // change that the first undo takes back.
        QTest::keyClicks(box->widget(), QStringLiteral("cde"));
        QTest::keyClick(box->widget(), Qt::Key_Backspace);
        QTest::keyClicks(box->widget(), QStringLiteral("f"));
        ASSERT_EQ(box->boxText(), QStringLiteral("Abcdf"));

        // Undo goes back to "Ab", the text the program set. The second undo swaps back to "Abcdf",
        // because the box keeps exactly one level.
        box->undoEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("Ab"));
        box->undoEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("Abcdf"));
        // The caret is back where the typing left it.
        QTest::keyClicks(box->widget(), QStringLiteral("g"));
        EXPECT_EQ(box->boxText(), QStringLiteral("Abcdfg"));
    }
}

TEST_F(EditBoxTest, KeyboardUndoAndRedoAreTheSameOneLevelUndo)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        box->setBoxText(QStringLiteral("Ab"));
        caretToEnd(box);
        QTest::keyClicks(box->widget(), QStringLiteral("c"));
        // The keys belong to the box, not to a shortcut of its window.
        int shortcuts = 0;
        for (auto command : {QKeySequence::Undo, QKeySequence::Redo}) {
            auto *shortcut = new QShortcut(command, box->widget()->window());
            QObject::connect(shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
        }

        // Redo without an undo before it undoes the last change.
        press(box, QKeySequence::Redo);
        EXPECT_EQ(box->boxText(), QStringLiteral("Ab"));
        press(box, QKeySequence::Undo);
        EXPECT_EQ(box->boxText(), QStringLiteral("Abc"));
        press(box, QKeySequence::Undo);
        EXPECT_EQ(box->boxText(), QStringLiteral("Ab"));
        EXPECT_EQ(shortcuts, 0);
    }
}

// After typing " world" behind "Hello", each action starts a change of its own: one undo takes
// back only the action, the second undo does it again.
TEST_F(EditBoxTest, ActionsAfterTypingAreChangesOfTheirOwn)
{
    struct Case
    {
        const char *name;
        std::function<void(EditBox *)> action;
        QString after;
    };
    // Each case starts from "Hello world", where " world" is the typed change, and names the text
    // its action leaves.
    const Case cases[] = {
        {"typing after moving the caret",
         [](EditBox *box) {
             select(box, 0, 0);
             QTest::keyClicks(box->widget(), QStringLiteral(">"));
         },
         QStringLiteral(">Hello world")},
        {"typing over a selection",
         [](EditBox *box) {
             select(box, 0, 5);
             QTest::keyClicks(box->widget(), QStringLiteral("Jo"));
         },
         QStringLiteral("Jo world")},
        {"deleting a selection",
         [](EditBox *box) {
             select(box, 0, 5);
             QTest::keyClick(box->widget(), Qt::Key_Backspace);
         },
         QStringLiteral(" world")},
        {"cut",
         [](EditBox *box) {
             select(box, 0, 5);
             box->cutEdit();
         },
         QStringLiteral(" world")},
        {"paste",
         [](EditBox *box) {
             platform::setClipboardText(QStringLiteral("!"));
             box->pasteEdit();
         },
         QStringLiteral("Hello world!")},
    };
    for (Kind kind : BothKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + c.name);
            // A fresh box for every kind and case, so no case inherits another's undo state.
            EditBox *box = makeBox(kind);
            box->setBoxText(QStringLiteral("Hello"));
            caretToEnd(box);
            QTest::keyClicks(box->widget(), QStringLiteral(" world"));
            c.action(box);
            ASSERT_EQ(box->boxText(), c.after);
            // The first undo takes back only the action, leaving the typed " world". The second
            // undo swaps the action back in, proving the action was a change separate from the
            // typing.
            box->undoEdit();
            EXPECT_EQ(box->boxText(), QStringLiteral("Hello world"));
            box->undoEdit();
            EXPECT_EQ(box->boxText(), c.after);
        }
    }
}

TEST_F(EditBoxTest, CutAndPasteWorkOnTheSelectionThroughTheClipboard)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        box->setBoxText(QStringLiteral("one two three"));
        // Offsets 4 to 7 of "one two three" cover "two". Cutting them leaves the two spaces around
        // it, giving "one  three".
        select(box, 4, 7);
        box->cutEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("one  three"));
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("two"));
        box->undoEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("one two three"));

        platform::setClipboardText(QStringLiteral("ONE"));
        // A backwards selection of "one" with the caret at 0. Paste replaces the selection
        // whatever its direction.
        select(box, 3, 0);
        box->pasteEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("ONE two three"));
        // The caret stands after the pasted text.
        QTest::keyClicks(box->widget(), QStringLiteral(","));
        EXPECT_EQ(box->boxText(), QStringLiteral("ONE, two three"));

        // Keyboard cut and paste do the same.
        select(box, 0, 3);
        press(box, QKeySequence::Cut);
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("ONE"));
        caretToEnd(box);
        press(box, QKeySequence::Paste);
        // Cutting "ONE" leaves ", two three". Pasting at the end gives ", two threeONE", so the
        // keys use the same clipboard as cutEdit and pasteEdit.
        EXPECT_EQ(box->boxText(), QStringLiteral(", two threeONE"));
    }
}

TEST_F(EditBoxTest, TextSetByTheProgramLeavesNothingToUndo)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        QTest::keyClicks(box->widget(), QStringLiteral("typed"));
        // setBoxText throws away the typed change, so neither undoEdit nor the Undo key has
        // anything left to take back.
        box->setBoxText(QStringLiteral("set"));
        box->undoEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("set"));
        press(box, QKeySequence::Undo);
        EXPECT_EQ(box->boxText(), QStringLiteral("set"));

        // Also when the program sets it while handling a click in the box.
        QTest::keyClicks(box->widget(), QStringLiteral("typed"));
        // onClicked runs on a mouse click in the box. Setting the text from inside it must also
        // clear the undo level, or the undo would bring "typed" back.
        box->onClicked = [box] { box->setBoxText(QStringLiteral("clicked")); };
        QTest::mouseClick(mouseTarget(box), Qt::LeftButton);
        box->undoEdit();
        EXPECT_EQ(box->boxText(), QStringLiteral("clicked"));
    }
}

TEST_F(EditBoxTest, LockedBoxIgnoresUndoCutAndPaste)
{
    struct Case
    {
        const char *name;
        std::function<void(EditBox *)> command;
    };
    const Case cases[] = {
        {"undo", [](EditBox *box) { box->undoEdit(); }},
        {"cut", [](EditBox *box) { box->cutEdit(); }},
        {"paste", [](EditBox *box) { box->pasteEdit(); }},
        {"undo key", [](EditBox *box) { press(box, QKeySequence::Undo); }},
        {"cut key", [](EditBox *box) { press(box, QKeySequence::Cut); }},
        {"paste key", [](EditBox *box) { press(box, QKeySequence::Paste); }},
    };
    for (Kind kind : BothKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + c.name);
            EditBox *box = makeBox(kind);
            box->setBoxText(QStringLiteral("abc"));
            caretToEnd(box);
            QTest::keyClicks(box->widget(), QStringLiteral("d"));
            // The lock keeps the widget enabled, so it can still hold the focus and a selection.
            // Every command in the cases must leave the text "abcd" and the clipboard "clip".
            box->setLocked(true);
            EXPECT_TRUE(box->isLocked());
            EXPECT_TRUE(box->widget()->isEnabled());
            platform::setClipboardText(QStringLiteral("clip"));
            // Selecting "ab" gives cut and paste something to act on, so an ignored command is
            // visible in the unchanged text.
            select(box, 0, 2);

            c.command(box);
            EXPECT_EQ(box->boxText(), QStringLiteral("abcd"));
            EXPECT_EQ(platform::clipboardText(), QStringLiteral("clip"));

            // The change typed before the lock is undone once the box is unlocked.
            box->setLocked(false);
            box->undoEdit();
            EXPECT_EQ(box->boxText(), QStringLiteral("abc"));
        }
    }
}

TEST_F(EditBoxTest, MaskedBoxGivesNothingAwayButTakesPaste)
{
    auto *line = static_cast<EditLine *>(makeBox(Kind::Line));
    line->setEchoMode(QLineEdit::Password);
    line->setBoxText(QStringLiteral("secret"));
    platform::setClipboardText(QStringLiteral("clip"));
    // Everything is selected, so a cut or copy that was not blocked would put "secret" on the
    // clipboard.
    line->selectAll();

    line->cutEdit();
    press(line, QKeySequence::Cut);
    press(line, QKeySequence::Copy);
    EXPECT_EQ(line->boxText(), QStringLiteral("secret"));
    // The clipboard still holds "clip", so neither cutEdit nor the Cut and Copy keys let the
    // masked text out.
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("clip"));

    // Paste is allowed and replaces the selected "secret" with "clip", as one change that undo can
    // take back.
    line->pasteEdit();
    EXPECT_EQ(line->boxText(), QStringLiteral("clip"));
    line->undoEdit();
    EXPECT_EQ(line->boxText(), QStringLiteral("secret"));
}

TEST_F(EditBoxTest, SingleLineBoxPastesTheFirstLineOnly)
{
    EditBox *box = makeBox(Kind::Line);
    platform::setClipboardText(QStringLiteral("first\r\nsecond"));
    box->pasteEdit();
    EXPECT_EQ(box->boxText(), QStringLiteral("first"));
}

TEST_F(EditBoxTest, SingleLineBoxKeepsTheFirstLineOfPastedDroppedOrSelectedText)
{
    struct Case
    {
        QString incoming;
        QString kept;
    };
    // Each case pairs an incoming text with the part kept. CR LF, LF, CR and U+2029 each end the
    // first line. A text that starts with a line break keeps nothing, and a text without one is
    // kept whole.
    const Case cases[] = {
        {"first\r\nsecond", "first"},   {"first\nsecond\n", "first"}, {"first\rsecond", "first"},
        {"first\u2029second", "first"}, {"one line", "one line"},     {"\r\nsecond", ""},
    };
    // test::EveryIncoming lists the ways test::bringIn can deliver text into the box. Each way is
    // tried with each case on a fresh box.
    for (test::Incoming how : test::EveryIncoming) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << test::incomingName(how) << " of " << c.incoming.toStdString());
            auto *line = static_cast<EditLine *>(makeBox(Kind::Line));
            line->setBoxText(QStringLiteral("ab"));
            test::bringIn(line, how, c.incoming);
            // The kept part lands after the existing "ab", so the result is "ab" followed by the
            // kept text.
            EXPECT_EQ(line->boxText(), "ab" + c.kept);
            // The incoming text is one change of its own.
            line->undoEdit();
            EXPECT_EQ(line->boxText(), QStringLiteral("ab"));
        }
    }
}

TEST_F(EditBoxTest, MultiLineBoxUsesCrLfOutsideAndLinesInside)
{
    auto *area = static_cast<EditArea *>(makeBox(Kind::Area));
    // The CR LF and the lone LF each end a line, giving three blocks. The no-break space is not a
    // line break.
    area->setBoxText(QStringLiteral("one\r\ntwo\nthree\u00a0four"));
    EXPECT_EQ(area->blockCount(), 3);
    // A no-break space stays one.
    EXPECT_EQ(area->boxText(), QStringLiteral("one\r\ntwo\r\nthree\u00a0four"));

    caretToEnd(area);
    // Return at the end adds a fourth, empty block, which boxText reports as a trailing "\r\n".
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(area->boxText(), QStringLiteral("one\r\ntwo\r\nthree\u00a0four\r\n"));

    // "one\ntwo" inside the box is "one\r\ntwo" on the clipboard, and the way back.
    select(area, 0, 7);
    area->cutEdit();
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("one\r\ntwo"));
    // Cutting "one\ntwo" merges the first two blocks into one empty block, so four blocks become
    // three.
    EXPECT_EQ(area->blockCount(), 3);
    area->pasteEdit();
    // Pasting the clipboard's "one\r\ntwo" brings back one block break, not two, so the count
    // returns to four and the text is as before the cut.
    EXPECT_EQ(area->blockCount(), 4);
    EXPECT_EQ(area->boxText(), QStringLiteral("one\r\ntwo\r\nthree\u00a0four\r\n"));
}

TEST_F(EditBoxTest, LostFocusCountsControlChangesButNotMenusOrWindows)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        int lost = 0;
        box->onLostFocus = [&lost] { ++lost; };

        // Tab moves the focus to the next control, which counts as one loss.
        QTest::keyClick(box->widget(), Qt::Key_Tab);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(lost, 1);
        QTest::mouseClick(mouseTarget(box), Qt::LeftButton);
        ASSERT_TRUE(box->widget()->hasFocus());
        // Clicking the other control after refocusing the box by mouse is the second loss.
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(lost, 2);

        struct Case
        {
            Qt::FocusReason reason;
            bool counts;
        };
        for (const Case &c : {Case{Qt::ActiveWindowFocusReason, false}, Case{Qt::PopupFocusReason, false},
                              Case{Qt::OtherFocusReason, true}}) {
            SCOPED_TRACE(int(c.reason));
            lost = 0;
            // A focus-out event is sent directly, without the focus actually moving, so only the
            // reason decides. Window activation and popup reasons are not counted, and any other
            // reason is.
            QFocusEvent event(QEvent::FocusOut, c.reason);
            QApplication::sendEvent(box->widget(), &event);
            EXPECT_EQ(lost, c.counts ? 1 : 0);
        }
    }
}

TEST_F(EditBoxTest, ClickedOnlyByAMouseClickInTheBox)
{
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        int clicks = 0;
        box->onClicked = [&clicks] { ++clicks; };

        // Entering the box with the keyboard is no click.
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(box->widget()->hasFocus());
        EXPECT_EQ(clicks, 0);

        QTest::mouseClick(mouseTarget(box), Qt::LeftButton);
        EXPECT_EQ(clicks, 1);

        // Pressed in the box but let go outside it.
        QTest::mousePress(mouseTarget(box), Qt::LeftButton);
        // QPoint(-5, -5) lies outside the widget's rectangle, whose coordinates start at 0. A
        // press inside with a release outside is therefore no click.
        QTest::mouseRelease(mouseTarget(box), Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(clicks, 1);
    }
}

// The box's own context menu offers the same undo, cut and paste.
TEST_F(EditBoxTest, ContextMenuUsesTheBoxCommands)
{
    // Opens the menu, reports which items are enabled and chooses the item named `choose`.
    const auto useMenu = [](EditBox *box, const QString &choose) {
        // Filled from inside the menu callback. This is valid because useContextMenu returns only
        // after that callback has run and the menu is closed.
        QStringList enabled;
        useContextMenu(box, [&](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                // Separators are skipped so the list holds only the item texts that can be chosen.
                if (action->isEnabled() && !action->isSeparator())
                    enabled << action->text();
                if (action->text() == choose)
                    action->trigger();
            }
        });
        return enabled;
    };
    for (Kind kind : BothKinds) {
        SCOPED_TRACE(kindName(kind));
        EditBox *box = makeBox(kind);
        box->setBoxText(QStringLiteral("ab"));
        caretToEnd(box);
        QTest::keyClicks(box->widget(), QStringLiteral("c"));
        platform::setClipboardText(QStringLiteral("clip"));

        // With text typed and nothing selected, only Undo, Paste and Select All are enabled. Cut,
        // Copy and Delete need a selection.
        EXPECT_EQ(
            useMenu(box, QStringLiteral("&Undo")),
            QStringList({QStringLiteral("&Undo"), QStringLiteral("&Paste"), QStringLiteral("Select &All")}));
        EXPECT_EQ(box->boxText(), QStringLiteral("ab"));
        // Choosing Undo again brings back the typed "c", the same one-level swap as undoEdit.
        useMenu(box, QStringLiteral("&Undo"));
        EXPECT_EQ(box->boxText(), QStringLiteral("abc"));

        box->setLocked(true);
        select(box, 0, 1);
        // A locked box with a selection offers only Copy and Select All. An empty choose triggers
        // no item.
        EXPECT_EQ(useMenu(box, QString()),
                  QStringList({QStringLiteral("&Copy"), QStringLiteral("Select &All")}));
    }
}

// The items of a menu, separators as empty texts, without the shortcuts Qt's own menus show.
QStringList menuItems(const QMenu &menu)
{
    QStringList items;
    for (const QAction *action : menu.actions())
        items << action->text().section(u'\t', 0, 0);
    return items;
}

// The items of Qt's own menu for a plain box of the kind, without its Redo.
QStringList qtMenuItems(Kind kind)
{
    // plain owns the widget, and the menu is its child, so both are deleted when the function
    // returns.
    std::unique_ptr<QWidget> plain;
    QMenu *menu = nullptr; // a child of the box
    // The translation context under which Qt's own texts are looked up, so "&Redo" is translated
    // the same way Qt translates its own menu.
    const char *context = nullptr;
    if (kind == Kind::Line) {
        auto *line = new QLineEdit;
        plain.reset(line);
        menu = line->createStandardContextMenu();
        context = "QLineEdit";
    } else {
        auto *area = new QPlainTextEdit;
        plain.reset(area);
        menu = area->createStandardContextMenu();
        context = "QWidgetTextControl";
    }
    QStringList items = menuItems(*menu);
    // Exactly one Redo must be present and removed. Otherwise the comparison with the box's menu
    // would compare different item sets.
    EXPECT_EQ(items.removeAll(QCoreApplication::translate(context, "&Redo")), 1);
    return items;
}

// In Polish and German the menu reads as Qt's own menu of a box of the same kind, less the Redo
// that an edit control does not have; English keeps the edit control's texts.
TEST_F(EditBoxTest, ContextMenuSpeaksTheProgramsLanguage)
{
    struct EnglishAfterwards
    {
        // The destructor also runs when an ASSERT leaves the test early, so later tests always get
        // English texts back.
        ~EnglishAfterwards() { platform::useStandardTexts(QStringLiteral("English")); }
    } restore;
    const QStringList english = {QStringLiteral("&Undo"),
                                 QString(),
                                 QStringLiteral("Cu&t"),
                                 QStringLiteral("&Copy"),
                                 QStringLiteral("&Paste"),
                                 QStringLiteral("&Delete"),
                                 QString(),
                                 QStringLiteral("Select &All")};
    // English comes last, so the final pass checks that switching back from a translation restores
    // the box's own texts.
    for (const char *language : {"Polish", "Deutsch", "English"}) {
        ASSERT_TRUE(platform::useStandardTexts(QString::fromLatin1(language))) << language;
        // Comparing through string_view compares the characters, not the pointer values of the
        // literals.
        const bool translated = language != std::string_view("English");
        for (Kind kind : BothKinds) {
            SCOPED_TRACE(std::string(language) + ", " + kindName(kind));
            EditBox *box = makeBox(kind);
            QStringList ours;
            useContextMenu(box, [&](QMenu &menu) { ours = menuItems(menu); });
            if (translated) {
                EXPECT_EQ(ours, qtMenuItems(kind));
                // A translated first item must differ from the English one. Otherwise both menus
                // falling back to English would pass the comparison unnoticed.
                EXPECT_NE(ours.value(0), english[0]);
            } else {
                EXPECT_EQ(ours, english);
            }
        }
    }
}

} // namespace
} // namespace kf

namespace kf {
namespace {

// Counts the Enter keys that reach a window because no control took them.
class EnterCounter : public QObject
{
public:
    int count = 0;

protected:
    // Installed on the window, this filter sees only key presses whose receiver is the window
    // itself. Those are presses that the focused control left unaccepted and Qt passed up to its
    // parent.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++count;
        }
        // Returning false lets the window handle the key as usual, so the counting does not change
        // what Enter does.
        return false;
    }
};

// Enter in a multi-line box: a new line, unless the window has a default button, which Enter is
// then left to; Ctrl+Enter is always a new line. A box for a path never takes a line break.
TEST(EditAreaEnter, NewLineOrTheWindowsDefaultButton)
{
    // defaultButton makes the OK button the window's default. lineBreaks is passed to
    // setLineBreaksAllowed. newLine and toWindow are the expected results: a new line in the box,
    // and the key reaching the window.
    struct Case
    {
        const char *name;
        bool defaultButton, lineBreaks;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool newLine;
        bool toWindow;
    };
    const Case cases[] = {
        {"no default: Enter", false, true, Qt::Key_Return, Qt::NoModifier, true, false},
        {"no default: Ctrl+Enter", false, true, Qt::Key_Return, Qt::ControlModifier, true, false},
        {"no default: Shift+Enter", false, true, Qt::Key_Return, Qt::ShiftModifier, true, false},
        {"default: Enter", true, true, Qt::Key_Return, Qt::NoModifier, false, true},
        {"default: keypad Enter", true, true, Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {"default: Ctrl+Enter", true, true, Qt::Key_Return, Qt::ControlModifier, true, false},
        // A path box is one line: Enter is the window's, Ctrl+Enter does nothing.
        {"path box: Enter", true, false, Qt::Key_Return, Qt::NoModifier, false, true},
        {"path box: Ctrl+Enter", true, false, Qt::Key_Return, Qt::ControlModifier, false, false},
        {"path box without default: Enter", false, false, Qt::Key_Return, Qt::NoModifier, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window on the stack for every case. The area and the button are owned by it
        // through the layout.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *area = new EditArea(true);
        area->setLineBreaksAllowed(c.lineBreaks);
        layout->addWidget(area);
        auto *button = new QPushButton(QStringLiteral("OK"));
        button->setDefault(c.defaultButton);
        layout->addWidget(button);
        EnterCounter reached;
        window.installEventFilter(&reached);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        area->setFocus();
        // The text is set after focusing, and the caret is put at the end, so a new line would
        // appear as a trailing "\r\n".
        area->setBoxText(QStringLiteral("ab"));
        area->moveCursor(QTextCursor::End);

        QTest::keyClick(area, c.key, c.modifiers);
        EXPECT_EQ(area->boxText(), c.newLine ? QStringLiteral("ab\r\n") : QStringLiteral("ab"));
        // Only a key the area leaves alone reaches the window's filter. With a default button,
        // Enter goes there instead of breaking the line.
        EXPECT_EQ(reached.count, c.toWindow ? 1 : 0);
        if (c.newLine) {
            // The new line is an edit like any other: one undo takes it back.
            area->undoEdit();
            EXPECT_EQ(area->boxText(), QStringLiteral("ab"));
        }
    }
}

TEST(EditAreaEnter, PathBoxTakesPastedAndDroppedTextWithoutLineBreaks)
{
    // Exposes the box's handling of dropped text (also the X selection's middle-button paste).
    struct PathBox : EditArea
    {
        // Line breaks are forbidden for the whole box. The using-declaration makes the protected
        // insertFromMimeData callable from the test.
        PathBox() : EditArea(true) { setLineBreaksAllowed(false); }
        using EditArea::insertFromMimeData;
    };
    // A plain TEST has no fixture SetUp, so the clipboard reader and writer are reset by hand.
    platform::setClipboardWriter({});
    platform::setClipboardReader({});
    PathBox box;
    platform::setClipboardText(QStringLiteral("/home/me/\r\nreport.pdf\n"));
    box.pasteEdit();
    // Unlike a single-line box, which keeps only the first line, the path box drops every line
    // break and joins the pieces.
    EXPECT_EQ(box.boxText(), QStringLiteral("/home/me/report.pdf"));

    box.setBoxText(QString());
    QMimeData dropped;
    // U+2029, a lone CR and a trailing LF all count as line breaks. They are removed, and the rest
    // of the text is kept.
    dropped.setText(QStringLiteral("/srv/a\u2029b\rc.txt\n"));
    box.insertFromMimeData(&dropped);
    EXPECT_EQ(box.boxText(), QStringLiteral("/srv/abc.txt"));
    // Leaves the clipboard empty, so its text cannot reach whatever test runs next.
    platform::setClipboardText(QString());
}

} // namespace
} // namespace kf
