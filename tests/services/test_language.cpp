// Tests of the language table: Val-style index reading, line rules, file reading and LoadLanguage
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/StandardTexts.h"
#include "platform/desktop/DesktopServices.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace kf;

namespace {

// LanguageStrings is a global table, so it is emptied before and after each test to keep texts
// from passing between tests.
class Language : public ::testing::Test
{
protected:
    void SetUp() override { LanguageStrings.fill(QString()); }
    void TearDown() override { LanguageStrings.fill(QString()); }

    // Writes the file where LanguageFilePath looks for it: languages/<name>/<name>.txt under the
    // program folder.
    QString languageFile(const QString &name, const QByteArray &content)
    {
        const QString path = env.programFolder() + "/languages/" + name + "/" + name + ".txt";
        test::writeAll(path, content);
        return path;
    }

    bool allEmpty() const
    {
        return std::all_of(LanguageStrings.begin(), LanguageStrings.end(),
                           [](const QString &s) { return s.isEmpty(); });
    }

    test::TestEnvironment env;
};

} // namespace

// VbVal reads a leading number the way Val does. Whitespace and blanks between digits are skipped
// ("1 2 3" gives 123), and reading stops at the first character that cannot continue a number. It
// takes a sign, one decimal point, and an exponent written with E or D; an incomplete exponent is
// ignored, so "1e+" gives 1. &H and &O read hex and octal. Up to four hex digits wrap to 16-bit
// signed (&H8000 gives -32768), &H10000 stays 65536 and &HFFFFFFFF gives -1. A bad octal digit or
// an unknown prefix gives 0.
TEST_F(Language, VbValReadsTheLeadingNumber)
{
    struct Case
    {
        const char *text;
        double value;
    };
    const Case cases[] = {
        {"100", 100},   {"5 x", 5},         {"1 2 3", 123},     {" \t\n42", 42},
        {"-01", -1},    {"+7", 7},          {"abc", 0},         {"", 0},
        {";10", 0},     {"-", 0},           {".", 0},           {"1.5", 1.5},
        {"-.5", -0.5},  {"1.2.3", 1.2},     {"1e2", 100},       {"1D2", 100},
        {"2E-1", 0.2},  {"1e", 1},          {"1e+", 1},         {"&HF", 15},
        {"&hff", 255},  {"&H", 0},          {"&O17", 15},       {"&O8", 0},
        {"&HFFFF", -1}, {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
        {"&X1", 0},     {"12abc", 12},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(VbVal(c.text), c.value) << '"' << c.text << '"';
}

// The index is VbVal of the first three characters, rounded half to even, and the text starts at
// the fifth character, with "_" becoming CR. So "1000 x" gives 100 and " x", and "100Hello" loses
// its "H". Empty lines, lines of spaces, lines starting with ";", negative indexes and values as
// large as 9e9 are dropped. A tab is not blank, so it gives index 0.
TEST_F(Language, LineRules)
{
    struct Case
    {
        const char *line;
        std::optional<int> index;
        QString text;
    };
    const Case cases[] = {
        {"100 Hello_World", 100, "Hello\rWorld"},
        {"100:Hello", 100, "Hello"},
        {"100Hello", 100, "ello"},
        {"5 x text", 5, "text"},
        {"1000 x", 100, " x"},
        {"-01 x", std::nullopt, ""},
        {"abc x", 0, "x"},
        {";100 x", std::nullopt, ""},
        {" ;100 x", 0, "0 x"},
        {"100", 100, ""},
        {"100 ", 100, ""},
        {"", std::nullopt, ""},
        {"     ", std::nullopt, ""},
        {"\t", 0, ""}, // only spaces make a blank line
        {"999 last", 999, "last"},
        {"1.5 x", 2, "x"}, // halves round to even
        {"2.5 x", 2, "x"},
        {"9e9 x", std::nullopt, ""},
        {"&HF x", 15, "x"},
        {"100  two  blanks ", 100, " two  blanks "},
    };
    for (const Case &c : cases) {
        const std::optional<LanguageLine> got = ParseLanguageLine(c.line);
        ASSERT_EQ(got.has_value(), c.index.has_value()) << '"' << c.line << '"';
        if (got) {
            EXPECT_EQ(got->index, *c.index) << c.line;
            EXPECT_EQ(got->text, c.text) << c.line;
        }
    }
}

// Lines may end in CRLF, CR or LF, and the last line needs no ending. Comments and blank lines are
// skipped, and a repeated index takes its later text. The table is not cleared first, so entry 200
// survives. LanguageText returns "" for 0, negative or too-large indexes, and the result 0 means
// success.
TEST_F(Language, FileLinesEndAtCrLfCrOrLfAndTheLastLineWins)
{
    const QString path = languageFile("English", "; comment\r\n"
                                                 "100 one\r\n"
                                                 "101 two\r"
                                                 "102 three\n"
                                                 "120 first\r\n"
                                                 "\r\n"
                                                 "   \r\n"
                                                 "120 second\r\n"
                                                 "103 Gr\xfc\xdf"
                                                 "e\r\n"
                                                 "104 no line end");
    LanguageStrings[200] = "kept";
    EXPECT_EQ(ParseLanguageFile(path), 0);
    EXPECT_EQ(LanguageText(100), "one");
    EXPECT_EQ(LanguageText(101), "two");
    EXPECT_EQ(LanguageText(102), "three");
    EXPECT_EQ(LanguageText(120), "second");
    EXPECT_EQ(LanguageText(103), QStringLiteral("Grüße")); // the same bytes in 1250 and 1252
    EXPECT_EQ(LanguageText(104), "no line end");
    EXPECT_EQ(LanguageText(200), "kept");
    EXPECT_EQ(LanguageText(0), "");
    EXPECT_EQ(LanguageText(-1), "");
    EXPECT_EQ(LanguageText(1000), "");
}

// An empty path, a missing file or a folder all return 1 and leave the whole table empty.
TEST_F(Language, EmptyOrMissingPathReadsNothing)
{
    EXPECT_EQ(ParseLanguageFile(""), 1);
    EXPECT_EQ(ParseLanguageFile(env.programFolder() + "/languages/Italian/Italian.txt"), 1);
    EXPECT_EQ(ParseLanguageFile(env.programFolder()), 1);
    EXPECT_TRUE(allEmpty());
}

// Empty names and names containing a slash, a backslash or ".." give an empty path, so a name can
// only select a folder directly inside languages.
TEST_F(Language, FilePathStaysInsideTheLanguagesFolder)
{
    EXPECT_EQ(LanguageFilePath("Polish"), env.programFolder() + "/languages/Polish/Polish.txt");
    for (const char *unsafe : {"", "../secret", "a/b", "a\\b", "..", "x..y"})
        EXPECT_EQ(LanguageFilePath(unsafe), "") << unsafe;
}

// With no curLang stored, a fixed English error box with the program title is shown, "English" is
// stored and its file is read.
TEST_F(Language, LoadWithoutCurLangShowsFixedBoxStoresEnglishAndReadsIt)
{
    test::MessageBoxRecorder boxes;
    languageFile("English", "100 File\r\n147 Cancel\r\n");
    LoadLanguage();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(boxes.boxes()[0].text, "Error: Failed loading selected language.");
    EXPECT_EQ(boxes.boxes()[0].caption, AppTitle);
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "curLang"), RegistryValue(QString("English")));
    EXPECT_EQ(LanguageText(147), "Cancel");
}

TEST_F(Language, LoadReadsTheStoredLanguageWithoutABox)
{
    test::MessageBoxRecorder boxes;
    languageFile("English", "100 File\r\n");
    languageFile("Deutsch", "100 Datei\r\n");
    SetRegistryValue(AppTitle, "Settings", "curLang", "Deutsch");
    LoadLanguage();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(LanguageText(100), "Datei");
}

// A stored name that finds no file, or is refused as a path, loads nothing and shows no box. The
// stored value is also left as it was rather than being replaced with English.
TEST_F(Language, LoadOfUnknownOrUnsafeLanguageReadsNothingSilently)
{
    test::MessageBoxRecorder boxes;
    languageFile("English", "100 File\r\n");
    // A file the unsafe name would reach if it became a path.
    test::writeAll(env.programFolder() + "/x.txt", "100 outside\r\n");
    for (const char *name : {"Italian", "../../program/x", "..\\x"}) {
        SetRegistryValue(AppTitle, "Settings", "curLang", name);
        LoadLanguage();
        EXPECT_TRUE(allEmpty()) << name;
        EXPECT_EQ(RegistryValueText(GetRegistryValue(AppTitle, "Settings", "curLang")), name);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

namespace {

// The texts of the buttons of the real box that `kind` shows, taken while it is open; the box is
// closed with its escape button.
QStringList shownButtonTexts(platform::BoxKind kind)
{
    // Filled from the timer callback while messageBox blocks in its modal loop.
    QStringList texts;
    QTimer poll;
    // Polls every 10 ms until a QMessageBox is the active modal widget, then collects its buttons
    // and rejects it. Rejecting ends messageBox so the function can return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        box->reject();
    });
    poll.start(10);
    platform::messageBox(kind, QStringLiteral("?"), AppTitle);
    return texts;
}

} // namespace

// Qt's own texts (the buttons of every box, the file dialogs) follow the program's language.
TEST_F(Language, LoadPutsTheStandardTextsIntoTheLanguage)
{
    platform::installDesktopServices();
    // Also when a check ends the test early: English texts and no real dialogs for later tests.
    const auto restore = qScopeGuard([] {
        platform::useStandardTexts(QStringLiteral("English"));
        platform::removeDesktopServices();
    });
    struct Case
    {
        const char *language;
        QStringList question, okCancel;
        const char *fileName;
    };
    // Polish is loaded again after English to show that switching back also replaces the texts.
    const Case cases[] = {
        {"Polish", {"&Tak", "&Nie"}, {"OK", "Anuluj"}, "Nazwa &pliku:"},
        {"Deutsch", {"&Ja", "&Nein"}, {"OK", "Abbrechen"}, "Datei&name:"},
        {"English", {"&Yes", "&No"}, {"OK", "Cancel"}, "File &name:"},
        {"Polish", {"&Tak", "&Nie"}, {"OK", "Anuluj"}, "Nazwa &pliku:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        languageFile(c.language, "100 x\r\n");
        SetRegistryValue(AppTitle, "Settings", "curLang", c.language);
        LoadLanguage();
        QStringList question = shownButtonTexts(platform::BoxKind::Question);
        QStringList okCancel = shownButtonTexts(platform::BoxKind::Base64Error);
        // Both lists are sorted because the button order follows the platform's button layout, not
        // the order of the texts.
        question.sort();
        okCancel.sort();
        QStringList expectedQuestion = c.question, expectedOkCancel = c.okCancel;
        expectedQuestion.sort();
        expectedOkCancel.sort();
        EXPECT_EQ(question, expectedQuestion);
        EXPECT_EQ(okCancel, expectedOkCancel);
        QFileDialog dialog;
        // The non-native dialog is built from Qt widgets, so its file-name label can be found by
        // object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.fileName));
    }
}

// standardTextsCatalog names Qt's base catalog for each program language. Matching is exact, so
// "polish" gets none. English, unknown names and the empty name all give an empty catalog.
TEST(StandardTexts, CatalogOfEachProgramLanguage)
{
    struct Case
    {
        const char *language, *catalog;
    };
    const Case cases[] = {{"Polish", "qtbase_pl"}, {"Deutsch", "qtbase_de"}, {"English", ""},
                          {"polish", ""},          {"Italian", ""},          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(platform::standardTextsCatalog(c.language), QString::fromLatin1(c.catalog)) << c.language;
}
