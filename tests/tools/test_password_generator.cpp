// Password generator: length buttons, the three modes from scripted draws, Use, copy, the openers
#include "../mainwindow/MainWindowFixture.h"
#include "app/OpenToolWindows.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/frmView.h"
#include "platform/Random.h"
#include "tools/PasswordGenerator.h"
#include "tools/frmPwdGen.h"

#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>

namespace kf {
namespace {

using Answer = platform::BoxAnswer;
// The largest double below 1.0, the top of a draw in [0, 1). For example, 0.99999... x 25 + 65
// truncates to 89, "y" once lower-cased, and 0.99999... x 9 truncates to 8.
const double kAlmostOne = std::nextafter(1.0, 0.0);

// Answers the random source from a script; running past its end fails the test.
class ScriptedRandom
{
public:
    // Installs itself as the random source for its lifetime and puts the previous handler back
    // when destroyed. An exhausted script adds a failure and returns 0.0, so the test goes on;
    // used() being true after a call proves that no draw was left over.
    ScriptedRandom()
    {
        m_previous = platform::setRandomHandler([this] {
            if (m_draws.empty()) {
                ADD_FAILURE() << "more draws than scripted";
                return 0.0;
            }
            const double r = m_draws.front();
            m_draws.pop_front();
            return r;
        });
    }
    ~ScriptedRandom() { platform::setRandomHandler(m_previous); }
    // Replaces any draws still queued.
    void script(std::initializer_list<double> draws) { m_draws.assign(draws); }
    bool used() const { return m_draws.empty(); }

private:
    std::deque<double> m_draws;
    platform::RandomHandler m_previous;
};

class PasswordGeneratorTest : public test::MainWindowTest
{
protected:
    // Label1 carries the target: "0" when opened from the menu, "1" for the main window's password
    // box and "2" for the new-entry dialog's, as the tests use them.
    frmPwdGen &openGenerator(const QString &target = QStringLiteral("0"))
    {
        frmPwdGen &gen = Forms::get<frmPwdGen>();
        gen.load();
        gen.Label1->setText(target);
        gen.show();
        return gen;
    }
    static void pressSpace(QWidget *w) { QTest::keyClick(w, Qt::Key_Space); }
    // On its round mark, which takes the click whatever the caption's width.
    static void clickOption(QRadioButton *option)
    {
        // x = 6 at half height lands on the radio mark at the left edge.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    ScriptedRandom random;
};

// LengthButtons holds the length, whether "<" is enabled and whether ">" is enabled; the length
// stays within 4 to 15.
TEST(PasswordGenerator, LengthButtonsStopAtFourAndFifteenAndEnableEachOther)
{
    const struct
    {
        LengthButtons before;
        bool longer;
        LengthButtons after;
    } cases[] = {
        {{5, true, true}, false, {4, false, true}}, // the start value: the first "<" disables it
        {{6, true, true}, false, {5, true, true}},
        {{4, false, true}, true, {5, true, true}}, // ">" enables "<" again
        {{13, true, true}, true, {14, true, true}},
        {{14, true, true}, true, {15, true, false}},
        {{15, true, false}, false, {14, true, true}}, // "<" enables ">" again
    };
    for (const auto &c : cases) {
        const LengthButtons after = c.longer ? LongerLength(c.before) : ShorterLength(c.before);
        EXPECT_EQ(after, c.after) << c.before.length << (c.longer ? " >" : " <");
    }
}

TEST(PasswordGenerator, EachModeDrawsItsCharactersFromTheScript)
{
    ScriptedRandom random;
    const struct
    {
        GeneratorMode mode;
        int length;
        std::initializer_list<double> draws;
        QString expected;
    } cases[] = {
        // r x 25 + 65 as a letter, lower-cased: 0 gives "a", almost 1 gives "y", never "z".
        {GeneratorMode::Letters, 4, {0.0, 0.5, kAlmostOne, 0.04}, "amyb"},
        // r x 9 as a digit: "0" to "8", never "9".
        {GeneratorMode::Digits, 5, {0.0, 0.5, kAlmostOne, 0.12, 0.9}, "04818"},
        // A coin toss first (1 a digit, 0 a letter), then the character.
        {GeneratorMode::DigitsAndLetters, 4, {0.7, kAlmostOne, 0.2, 0.0, 0.5, 0.3, 0.49, kAlmostOne}, "8a2y"},
        {GeneratorMode::Letters,
         15,
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
         "aaaaaaaaaaaaaaa"},
    };
    // Worked values: 0.5 x 25 + 65 = 77.5 gives "m", 0.04 x 25 + 65 = 66 gives "b", and 0.12 x 9 =
    // 1.08 gives "1". Mixed mode takes two draws per character: 0.7 and 0.5 toss a digit, 0.2 and
    // 0.49 a letter, so the pairs give 8, a, 2 (0.3 x 9 = 2.7) and y.
    for (const auto &c : cases) {
        random.script(c.draws);
        EXPECT_EQ(GeneratePassword(c.length, c.mode), c.expected);
        EXPECT_TRUE(random.used());
    }
}

TEST(PasswordGenerator, SystemSourceStaysInTheCharacterSets)
{
    // Uses the platform's own source: each of the 15 characters must lie in a to y or 0 to 8, as
    // the mode allows.
    for (const GeneratorMode mode :
         {GeneratorMode::Letters, GeneratorMode::Digits, GeneratorMode::DigitsAndLetters}) {
        const QString text = GeneratePassword(15, mode);
        ASSERT_EQ(text.size(), 15);
        for (const QChar c : text) {
            const bool letter = c >= u'a' && c <= u'y';
            const bool digit = c >= u'0' && c <= u'8';
            EXPECT_TRUE(mode == GeneratorMode::Letters  ? letter
                        : mode == GeneratorMode::Digits ? digit
                                                        : letter || digit)
                << QString(c).toStdString();
        }
    }
}

// Opened from the menu with target "0": length 5, mixed mode, an empty locked result, Generate as
// the default button and the target label hidden.
TEST_F(PasswordGeneratorTest, OpensAtLengthFiveInTheMixedModeWithNothingGenerated)
{
    frmPwdGen &gen = openGenerator();
    EXPECT_EQ(gen.window()->windowTitle(), LanguageText(272));
    EXPECT_EQ(gen.Text1->text(), "5");
    EXPECT_TRUE(gen.Text1->isLocked());
    EXPECT_TRUE(gen.Option3->isChecked());
    EXPECT_EQ(gen.mode(), GeneratorMode::DigitsAndLetters);
    EXPECT_EQ(gen.Text2->text(), "");
    EXPECT_TRUE(gen.Text2->isLocked());
    EXPECT_EQ(gen.Text2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(gen.Command3->isDefault());
    EXPECT_FALSE(gen.Label1->isVisible());
}

// ">" acts on the press of any mouse button and ignores Space and Return, while "<" takes both
// Space and a full click.
TEST_F(PasswordGeneratorTest, GreaterActsOnAnyMousePressButNotOnSpaceWhileLessTakesBoth)
{
    frmPwdGen &gen = openGenerator();
    QTest::mousePress(gen.Command2, Qt::RightButton);
    EXPECT_EQ(gen.Text1->text(), "6") << "a right-button press lengthens";
    QTest::mouseRelease(gen.Command2, Qt::RightButton);
    QTest::mousePress(gen.Command2, Qt::LeftButton);
    EXPECT_EQ(gen.Text1->text(), "7") << "the press acts, before any release";
    QTest::mouseRelease(gen.Command2, Qt::LeftButton);
    EXPECT_EQ(gen.Text1->text(), "7") << "the release clicks nothing";
    pressSpace(gen.Command2);
    QTest::keyClick(gen.Command2, Qt::Key_Return);
    EXPECT_EQ(gen.Text1->text(), "7") << "keys do not press >";
    pressSpace(gen.Command1);
    EXPECT_EQ(gen.Text1->text(), "6");
    QTest::mouseClick(gen.Command1, Qt::LeftButton);
    EXPECT_EQ(gen.Text1->text(), "5");

    // Down to 4, where "<" stops; up to 15, where ">" stops.
    QTest::mouseClick(gen.Command1, Qt::LeftButton);
    EXPECT_EQ(gen.Text1->text(), "4");
    EXPECT_FALSE(gen.Command1->isEnabled());
    // Eleven presses take the length from 4 to 15; the last one disables ">", and the press after
    // it changes nothing.
    for (int i = 0; i < 11; ++i)
        QTest::mousePress(gen.Command2, Qt::MiddleButton);
    EXPECT_EQ(gen.Text1->text(), "15");
    EXPECT_FALSE(gen.Command2->isEnabled());
    EXPECT_TRUE(gen.Command1->isEnabled());
    QTest::mousePress(gen.Command2, Qt::LeftButton);
    EXPECT_EQ(gen.Text1->text(), "15");
}

TEST_F(PasswordGeneratorTest, GenerateUsesTheShownLengthAndModeAndReplacesTheResult)
{
    frmPwdGen &gen = openGenerator();
    // Mixed mode at length 5 takes ten draws: each 0.0 pair is a letter toss followed by "a".
    random.script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}); // five letters "a"
    QTest::mouseClick(gen.Command3, Qt::LeftButton);
    EXPECT_EQ(gen.Text2->text(), "aaaaa");

    clickOption(gen.Option2);
    // "<" shortens the length to 4 before the digits run, so the next Generate takes four draws,
    // each 0.5 x 9 = 4.5 giving "4".
    QTest::mouseClick(gen.Command1, Qt::LeftButton);
    EXPECT_EQ(gen.mode(), GeneratorMode::Digits);
    EXPECT_EQ(gen.Text2->text(), "aaaaa") << "choosing does not generate";

    random.script({0.5, 0.5, 0.5, 0.5});
    QTest::mouseClick(gen.Command3, Qt::LeftButton);
    EXPECT_EQ(gen.Text2->text(), "4444");
    EXPECT_TRUE(random.used());

    clickOption(gen.Option1);
    EXPECT_EQ(gen.mode(), GeneratorMode::Letters);
}

TEST_F(PasswordGeneratorTest, FromTheMenuUseStaysDisabledAndTheCopyIconCopiesEvenNothing)
{
    // Opened from the menu, the generator has no box to fill, so Use stays disabled even after a
    // result exists. The copy icon copies the empty result as well.
    frmPwdGen &gen = openGenerator();
    QTest::mouseClick(gen.Image4, Qt::LeftButton);
    EXPECT_EQ(platform::clipboardText(), "") << "copied before any Generate";
    random.script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    QTest::mouseClick(gen.Command3, Qt::LeftButton);
    // Gives any deferred enabling a chance to happen before the check that Use stays disabled.
    QTest::qWait(50);
    EXPECT_FALSE(gen.Command4->isEnabled());
    QTest::mouseClick(gen.Image4, Qt::LeftButton);
    EXPECT_EQ(platform::clipboardText(), "aaaaa");
    EXPECT_TRUE(gen.isLoaded());
}

// Target "1" is the main window's password box. An empty box is filled without a question. A typed
// one asks text 271: No keeps the text and the generator open, Yes replaces the text and closes
// it.
TEST_F(PasswordGeneratorTest, UseFillsTheMainPasswordBoxAskingBeforeReplacingATypedOne)
{
    frmMain &main = openMain();
    const struct
    {
        QString before;
        std::optional<Answer> answer; // the question's answer; none when it must not be asked
        QString after;
        bool closes;
    } cases[] = {
        {"", std::nullopt, "aaaaa", true},
        {"typed", Answer::No, "typed", false},
        {"typed", Answer::Yes, "aaaaa", true},
    };
    for (const auto &c : cases) {
        boxes.clear();
        main.txtAge->setBoxText(c.before);
        frmPwdGen &gen = openGenerator(QStringLiteral("1"));
        QTest::qWait(30);
        EXPECT_FALSE(gen.Command4->isEnabled()) << "nothing generated yet";
        random.script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        QTest::mouseClick(gen.Command3, Qt::LeftButton);
        // Waits up to one second for Use to become enabled rather than expecting it at once.
        QTRY_VERIFY_WITH_TIMEOUT(gen.Command4->isEnabled(), 1000);
        if (c.answer)
            boxes.answer(*c.answer);
        QTest::mouseClick(gen.Command4, Qt::LeftButton);
        EXPECT_EQ(main.txtAge->boxText(), c.after);
        EXPECT_EQ(boxes.texts(), c.answer ? QStringList{LanguageText(271)} : QStringList{});
        if (c.answer) {
            EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Question);
        }
        EXPECT_EQ(gen.isLoaded(), !c.closes);
        gen.unload();
    }
}

// Command9 opens the modal new-entry dialog, and the outer timer runs inside its loop. It clicks
// Image6, which opens the generator modally, so the inner timer runs inside that second loop.
TEST_F(PasswordGeneratorTest, TheNewEntryImageOpensTheGeneratorForItsPasswordBox)
{
    frmMain &main = openMain();
    installToolWindows();
    bool ran = false;
    // The new-entry dialog is modal; inside it, the generator is modal too.
    QTimer::singleShot(0, [&] {
        frmView &view = Forms::get<frmView>();
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(Forms::isLoaded<frmPwdGen>());
            frmPwdGen &gen = Forms::get<frmPwdGen>();
            EXPECT_EQ(gen.Label1->text(), "2");
            EXPECT_EQ(gen.window()->parentWidget(), view.window()) << "it stays above the dialog";
            // Mixed mode at length 5: each 0.5 pair tosses a digit, then 0.5 x 9 gives "4", so the
            // result is "44444".
            random.script({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
            QTest::mouseClick(gen.Command3, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(gen.Command4->isEnabled(), 1000);
            QTest::mouseClick(gen.Command4, Qt::LeftButton);
            ran = true;
        });
        QTest::mouseClick(view.Image6, Qt::LeftButton);
        // Use filled the dialog's own password box and left the main window's empty.
        EXPECT_EQ(view.txtAge->boxText(), "44444");
        EXPECT_EQ(main.txtAge->boxText(), "");
        // Unloading the dialog ends its modal loop, so the click on Command9 returns.
        view.unload();
    });
    QTest::mouseClick(main.Command9, Qt::LeftButton);
    EXPECT_TRUE(ran);
    // Sets the tool window opener back to empty.
    setToolWindowOpener({});
}

} // namespace
} // namespace kf
