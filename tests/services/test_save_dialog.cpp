// Save-as dialog and folder picker services, answered through the file-dialog seam
#include "platform/FileDialogs.h"
#include "services/modDir.h"
#include "services/modLanguage.h"
#include "services/modOpenSave.h"

#include "TestEnvironment.h"

#include <QWidget>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

using namespace kf;
using namespace kf::platform;

namespace {

// Records the save and folder requests and answers them from queues (cancel when empty).
class DialogRecorder
{
public:
    // Arguments of one folder-picker call, kept in call order.
    struct FolderRequest
    {
        QWidget *owner;
        QString title, startFolder;
    };

    // Installs both handlers and keeps the ones they replace, which the destructor puts back.
    DialogRecorder()
    {
        m_previousSave = setSaveFileHandler([this](const SaveFileRequest &request) {
            saves.push_back(request);
            return next();
        });
        m_previousFolder =
            setExistingFolderHandler([this](QWidget *owner, const QString &title, const QString &start) {
                folders.push_back({owner, title, start});
                return next();
            });
    }
    ~DialogRecorder()
    {
        setSaveFileHandler(m_previousSave);
        setExistingFolderHandler(m_previousFolder);
    }

    // Answers used in order, one per request of either kind. An empty queue answers with an empty
    // string, which the services treat as cancel.
    std::deque<QString> answers;
    std::vector<SaveFileRequest> saves;
    std::vector<FolderRequest> folders;

private:
    // Shared by both handlers, so save and folder requests draw from one queue.
    QString next()
    {
        if (answers.empty())
            return QString();
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }

    SaveFileHandler m_previousSave;
    FolderHandler m_previousFolder;
};

} // namespace

TEST(SaveDialog, WindowsFilterBecomesQtNameFilters)
{
    struct Case
    {
        const char *filter;
        QStringList expected;
    };
    // The filter is read as pairs of description and patterns, and a trailing "|" is ignored. A
    // description not ending in its patterns gets them added in parentheses, and ";" between
    // patterns becomes a space. An empty filter, or a description with no patterns, gives no
    // filters.
    const Case cases[] = {
        {"Text (*.txt)|*.txt", {"Text (*.txt)"}},
        {"Text (*.txt)|*.txt|", {"Text (*.txt)"}},
        {"Text files|*.txt", {"Text files (*.txt)"}},
        {"Text (*.txt)|*.txt|All files (*.*)|*.*", {"Text (*.txt)", "All files (*.*)"}},
        {"Text and logs|*.txt;*.log", {"Text and logs (*.txt *.log)"}},
        {"Text and logs (*.txt;*.log)|*.txt;*.log|", {"Text and logs (*.txt *.log)"}},
        // Parentheses that are not the patterns do not count as them.
        {"Text (plain)|*.txt", {"Text (plain) (*.txt)"}},
        {"", {}},
        {"|", {}},
        {"No patterns|", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vbFilterToQt(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(SaveDialog, AsksWithTheRequestAndReturnsTheTrimmedPath)
{
    DialogRecorder dialogs;
    QWidget owner;
    dialogs.answers = {QStringLiteral("  /home/u/report.txt  ")};
    // The path the dialog returns is trimmed of surrounding blanks before it is given back.
    EXPECT_EQ(ShowSaveDialog(&owner, QStringLiteral("Text (*.txt)|*.txt"), QStringLiteral("Save report"),
                             QStringLiteral("/home/u"), QStringLiteral("report")),
              QStringLiteral("/home/u/report.txt"));
    ASSERT_EQ(dialogs.saves.size(), 1u);
    const SaveFileRequest &r = dialogs.saves[0];
    EXPECT_EQ(r.owner, &owner);
    EXPECT_EQ(r.title, QStringLiteral("Save report"));
    EXPECT_EQ(r.folder, QStringLiteral("/home/u"));
    EXPECT_EQ(r.fileName, QStringLiteral("report"));
    EXPECT_EQ(r.nameFilters, QStringList{QStringLiteral("Text (*.txt)")});
    // The default suffix comes from the filter's pattern: "*.txt" gives "txt".
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("txt"));

    // Cancelled: nothing is chosen.
    EXPECT_EQ(ShowSaveDialog(&owner, QStringLiteral("Text (*.txt)|*.txt"), QString(), QString(), QString()),
              QString());
    // An empty answer counts as cancel and returns an empty string, but the request was still
    // made.
    EXPECT_EQ(dialogs.saves.size(), 2u);
}

TEST(SaveDialog, StartsAtHomeWithoutAFolderAndAsksBeforeCreating)
{
    test::TestEnvironment env;
    env.installDistFiles();
    // LanguageStrings is global, so it is saved here and restored at the end. This keeps the
    // English texts loaded below out of other tests.
    const auto savedTexts = LanguageStrings;
    ASSERT_EQ(ParseLanguageFile(LanguageFilePath(QStringLiteral("English"))), 0);
    DialogRecorder dialogs;
    QWidget owner;
    // An empty folder starts the dialog in the home folder, and an existing folder is passed on
    // unchanged. Both requests carry the create-file question and the box caption taken from the
    // loaded English texts.
    for (const QString &folder : {QString(), env.root()}) {
        ShowSaveDialog(&owner, QStringLiteral("Text (*.txt)|*.txt"), QString(), folder, QString());
        const SaveFileRequest &r = dialogs.saves.back();
        EXPECT_EQ(r.folder, folder.isEmpty() ? env.home() : folder);
        EXPECT_EQ(r.createQuestion, QStringLiteral("%1 does not exist. Do you want to create the file?"));
        EXPECT_EQ(r.boxCaption, QStringLiteral("Keyfold 2008"));
    }
    LanguageStrings = savedTexts;
}

TEST(FolderPicker, OpensOnTheNearestExistingFolder)
{
    test::TestEnvironment env;
    const QString folder = env.root() + "/export here";
    // Writing the file also creates its folder, whose name holds a space.
    test::writeAll(folder + "/list.txt", "x");
    struct Case
    {
        QString preselect, startFolder;
    };
    // A folder, with or without a trailing slash, opens on itself, and so does a file inside it,
    // present or not. Only the path and its parent are tried, so a path two levels into a missing
    // folder, or no path at all, opens on home.
    const Case cases[] = {
        {folder, folder},
        {folder + "/", folder},
        {folder + "/list.txt", folder},
        {folder + "/not yet.txt", folder},
        {folder + "/gone/list.txt", env.home()},
        {QString(), env.home()},
    };
    for (const Case &c : cases) {
        DialogRecorder dialogs;
        dialogs.answers = {QStringLiteral("/chosen")};
        EXPECT_EQ(BrowseForFolder(nullptr, QStringLiteral("Export to"), c.preselect),
                  QStringLiteral("/chosen"));
        ASSERT_EQ(dialogs.folders.size(), 1u);
        EXPECT_EQ(dialogs.folders[0].title, QStringLiteral("Export to"));
        EXPECT_EQ(dialogs.folders[0].startFolder, c.startFolder) << c.preselect.toStdString();
    }
    // With no answers queued, the picker is cancelled and returns an empty string.
    DialogRecorder cancelled;
    EXPECT_EQ(BrowseForFolder(nullptr, QString(), folder), QString());
}
