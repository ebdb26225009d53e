// Links to the maker's web pages and the shipped texts, opened for the language in "curLang"
#include "platform/Shell.h"
#include "services/ShellMod.h"
#include "services/modLinki.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include "ShellRecorder.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace kf;
using kf::test::MessageBoxRecorder;
using kf::test::ShellRecorder;

namespace {

// One link routine, paired with the name that labels its failures in the loops below.
struct Routine
{
    const char *name;
    void (*open)();
};

// Every routine under test, walked when the expected outcome is the same whichever link is opened.
const Routine AllRoutines[] = {
    {"OpenHomePage", OpenHomePage},       {"OpenReadme", OpenReadme},
    {"OpenUpdatePage", OpenUpdatePage},   {"OpenLicenceText", OpenLicenceText},
    {"OpenSupportPage", OpenSupportPage}, {"OpenForumPage", OpenForumPage},
    {"OpenContactPage", OpenContactPage},
};

// Sets or removes KEYFOLD_WEB_HOST for the lifetime of the object.
class WebHostVariable
{
public:
    // Saves the current value first. qgetenv gives a null array when the variable is unset, and
    // that is how the destructor tells "unset" from "set to empty".
    explicit WebHostVariable(const std::optional<QByteArray> &value) : m_saved(qgetenv("KEYFOLD_WEB_HOST"))
    {
        // nullopt removes the variable. An empty array is set as empty, which the override test
        // expects to fall back to the built host all the same.
        if (value)
            qputenv("KEYFOLD_WEB_HOST", *value);
        else
            qunsetenv("KEYFOLD_WEB_HOST");
    }
    ~WebHostVariable()
    {
        // Restores the earlier state exactly, removing the variable again if it was absent before.
        if (m_saved.isNull())
            qunsetenv("KEYFOLD_WEB_HOST");
        else
            qputenv("KEYFOLD_WEB_HOST", m_saved);
    }

private:
    QByteArray m_saved;
};

void setCurLang(const QString &language)
{
    // Writes the language straight into the program's settings key, which the link routines read
    // on each call. A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(SetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("curLang"), language));
}

// A page on the host the program was built with.
QUrl web(const char *path)
{
    // The macro is a string literal joined at compile time, so expected pages follow the
    // build-time host. Tests using this must first clear the variable with WebHostVariable.
    return QUrl(QStringLiteral("http://" KEYFOLD_WEB_HOST) + QString::fromLatin1(path));
}

} // namespace

TEST(Links, EachRoutineOpensTheTargetOfTheChosenLanguage)
{
    test::TestEnvironment env;
    // The readme and licence routines need the shipped language folders under the program folder.
    env.installDistFiles();
    // Without this, a host variable set in the test process's own environment would change every
    // expected web URL.
    WebHostVariable builtHost(std::nullopt);
    const auto file = [&](const char *path) {
        return QUrl::fromLocalFile(env.programFolder() + "/languages/" + QString::fromLatin1(path));
    };
    struct Case
    {
        void (*open)();
        QUrl english, polish, deutsch;
    };
    const Case cases[] = {
        {OpenHomePage, web("/en"), web("/pl"), web("/de")},
        {OpenReadme, file("English/readme.txt"), file("Polish/readme.txt"), file("Deutsch/readme.txt")},
        {OpenUpdatePage, web("/en/products/keyfold-2008/update.html"),
         web("/pl/produkty/keyfold-2008/update.html"), web("/de/products/keyfold-2008/update.html")},
        {OpenLicenceText, file("English/license.txt"), file("Polish/license.txt"),
         file("Deutsch/license.txt")},
        {OpenSupportPage, web("/en/support.html"), web("/pl/wsparcie.html"), web("/de/support.html")},
        {OpenForumPage, web("/forum"), web("/forum"), web("/forum")},
        {OpenContactPage, web("/en/contact.html"), web("/pl/kontakt.html"), web("/de/contact.html")},
    };
    // Each routine is tried in each of the three known languages, with fresh recorders each time.
    // It must open exactly one target and show no message box.
    for (const Case &c : cases) {
        const std::pair<QString, QUrl> languages[] = {
            {"English", c.english}, {"Polish", c.polish}, {"Deutsch", c.deutsch}};
        for (const auto &[language, expected] : languages) {
            setCurLang(language);
            ShellRecorder shell;
            MessageBoxRecorder boxes;
            c.open();
            // ASSERT stops the case before indexing opened[0] when nothing, or more than one
            // target, was opened.
            ASSERT_EQ(shell.opened.size(), 1u) << expected.toString().toStdString();
            EXPECT_EQ(shell.opened[0].toString(), expected.toString());
            EXPECT_TRUE(boxes.boxes().empty());
        }
    }
}

// Matching is exact. A change of case, a leading or trailing blank, an empty string, an unknown
// language or a missing value all make every routine open nothing and raise no box.
TEST(Links, OtherLanguagesOpenNothingAndShowNothing)
{
    // nullopt: no "curLang" saved at all.
    const std::optional<QString> values[] = {
        QStringLiteral("english"),
        QStringLiteral("ENGLISH"),
        QStringLiteral(" English"),
        QStringLiteral("Polish "),
        QStringLiteral(""),
        QStringLiteral(u"Français"),
        std::nullopt,
    };
    for (const auto &value : values) {
        // A fresh environment for each value, so the nullopt case starts with no saved language at
        // all rather than the previous case's one.
        test::TestEnvironment env;
        env.installDistFiles();
        if (value)
            setCurLang(*value);
        ShellRecorder shell;
        MessageBoxRecorder boxes;
        for (const Routine &routine : AllRoutines)
            EXPECT_NO_THROW(routine.open()) << routine.name;
        // Prints the value that failed, or "(missing)" for the absent setting.
        EXPECT_TRUE(shell.opened.empty()) << (value ? value->toStdString() : "(missing)");
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST(Links, LanguageSavedBetweenCallsAppliesAtOnce)
{
    test::TestEnvironment env;
    WebHostVariable builtHost(std::nullopt);
    ShellRecorder shell;
    // "Klingon" opens nothing, so four calls give three URLs in order. This shows the language is
    // read again on every call rather than kept from an earlier one.
    for (const char *language : {"Polish", "Deutsch", "Klingon", "English"}) {
        setCurLang(QString::fromLatin1(language));
        OpenSupportPage();
    }
    const std::vector<QUrl> expected = {web("/pl/wsparcie.html"), web("/de/support.html"),
                                        web("/en/support.html")};
    EXPECT_EQ(shell.opened, expected);
}

TEST(Links, WebHostVariableOverridesTheBuiltHost)
{
    test::TestEnvironment env;
    setCurLang(QStringLiteral("Polish"));
    struct Case
    {
        std::optional<QByteArray> variable;
        QString host;
    };
    // The first two cases replace the host outright. An empty variable counts as not set, as an
    // absent one does, and both fall back to the built host.
    const Case cases[] = {
        {QByteArray("127.0.0.1:8080"), "127.0.0.1:8080"},
        {QByteArray("mirror.example.org"), "mirror.example.org"},
        {QByteArray(""), QStringLiteral(KEYFOLD_WEB_HOST)},
        {std::nullopt, QStringLiteral(KEYFOLD_WEB_HOST)},
    };
    for (const Case &c : cases) {
        WebHostVariable variable(c.variable);
        // MakerWebHost reports the same host that the contact page is then built on.
        EXPECT_EQ(MakerWebHost(), c.host);
        ShellRecorder shell;
        OpenContactPage();
        ASSERT_EQ(shell.opened.size(), 1u) << c.host.toStdString();
        EXPECT_EQ(shell.opened[0].toString(), "http://" + c.host + "/pl/kontakt.html");
    }
}

TEST(Links, MissingTextOpensNothingAndShowsNothing)
{
    test::TestEnvironment env;
    env.installDistFiles();
    // English keeps only its licence, and the whole Deutsch folder is gone. Only the English
    // licence case expects a target opened, and no case shows a box.
    ASSERT_TRUE(QFile::remove(env.programFolder() + "/languages/English/readme.txt"));
    ASSERT_TRUE(QDir(env.programFolder() + "/languages/Deutsch").removeRecursively());
    struct Case
    {
        const char *language;
        void (*open)();
        bool opens;
    };
    const Case cases[] = {
        {"English", OpenReadme, false},
        {"English", OpenLicenceText, true},
        {"Deutsch", OpenReadme, false},
        {"Deutsch", OpenLicenceText, false},
    };
    for (const Case &c : cases) {
        setCurLang(QString::fromLatin1(c.language));
        ShellRecorder shell;
        MessageBoxRecorder boxes;
        EXPECT_NO_THROW(c.open());
        EXPECT_EQ(shell.opened.size(), c.opens ? 1u : 0u) << c.language;
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

// OpenWithShell returns a status code instead of showing anything. The outcomes here come from the
// recorder's simulated desktop.
TEST(Links, OpenWithShellReturnsTheResultAndRaisesNothing)
{
    test::TestEnvironment env;
    const QString file = env.root() + "/notes.txt";
    test::writeAll(file, "x");
    MessageBoxRecorder boxes;
    {
        ShellRecorder shell;
        EXPECT_EQ(OpenWithShell(file), ShellOpened);
        EXPECT_EQ(OpenWithShell(web("/en").toString()), ShellOpened);
        // A missing file in an existing folder gives file-not-found. A missing folder in the path
        // gives path-not-found.
        EXPECT_EQ(OpenWithShell(env.root() + "/missing.txt"), ShellFileNotFound);
        EXPECT_EQ(OpenWithShell(env.root() + "/no folder/a.txt"), ShellPathNotFound);
        // Without a desktop program for the file it still opens while the opener can start. Once
        // the opener cannot start either, the result is no association, and the user is never
        // asked to pick a program.
        shell.desktopHasProgram = false;
        EXPECT_EQ(OpenWithShell(file), ShellOpened);
        shell.openerStarts = false;
        EXPECT_EQ(OpenWithShell(file), ShellNoAssociation);
        EXPECT_EQ(shell.programQuestions, 0) << "no open-with question";
        EXPECT_EQ(shell.opened.size(), 4u);
    }
    // A desktop layer that fails by throwing still gives a plain result.
    const auto previous = platform::setOpenUrlHandler(
        [](const QUrl &, const platform::OpenEnded &) -> bool { throw std::runtime_error("desktop gone"); });
    // The replaced handler throws, yet the call returns 0 and shows no box. The previous handler
    // is put back right after the call, before any check runs.
    const int result = OpenWithShell(file);
    platform::setOpenUrlHandler(previous);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(boxes.boxes().empty());
}
