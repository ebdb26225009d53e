// Data folder and profile store: first run, profile list, profile tests, unsafe names
#include "TestEnvironment.h"
#include "platform/Process.h"
#include "storage/AppGlobals.h"
#include "storage/LogIn.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using kf::test::readAll;
using kf::test::writeAll;

// These are the program-folder templates that the first run copies into the data folder.
void writeTemplates(const kf::test::TestEnvironment &env)
{
    writeAll(env.programFolder() + "/users.txt", "Administrator\r\n");
    writeAll(env.programFolder() + "/dummy.dat", "marker\r\n");
}

TEST(ProfileStore, DataFolderIsUnderLocalDataOrBesideThePortableProgram)
{
    kf::test::TestEnvironment env;
    EXPECT_EQ(kf::DataFolder(), env.dataFolder());
    // In portable mode the data folder moves under the program folder, and profile folders follow
    // it.
    kf::PortableMode = true;
    EXPECT_EQ(kf::DataFolder(), env.programFolder() + "/Orv Studios/Keyfold 2008/data/");
    EXPECT_EQ(kf::ProfileFolder("Jan"), env.programFolder() + "/Orv Studios/Keyfold 2008/data/Jan/");
}

TEST(ProfileStore, NoUsableDataFolderEndsWithAnErrorBox)
{
    kf::test::TestEnvironment env;
    kf::test::MessageBoxRecorder boxes;
    writeAll(env.root() + "/file", "not a folder");
    // HOME and XDG_DATA_HOME are set to paths inside a plain file, so no data folder can be
    // created under either.
    qputenv("XDG_DATA_HOME", (env.root() + "/file/data").toLocal8Bit());
    qputenv("HOME", (env.root() + "/file/home").toLocal8Bit());
    struct Ended
    {
        int code;
    };
    // The end-now handler throws so the test can catch the exit code instead of the process
    // ending.
    kf::platform::setEndNowHandlerForTests([](int code) { throw Ended{code}; });
    try {
        kf::DataFolder();
        ADD_FAILURE() << "the program went on without a data folder";
    } catch (const Ended &e) {
        EXPECT_EQ(e.code, 1);
    }
    // The handler is cleared again so later code ends normally.
    kf::platform::setEndNowHandlerForTests({});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, kf::platform::BoxKind::Error);
    EXPECT_EQ(boxes.boxes()[0].caption, "Keyfold 2008");
}

TEST(ProfileStore, FirstRunCreatesTheAdministratorProfileFromTheTemplates)
{
    kf::test::TestEnvironment env;
    writeTemplates(env);
    const QString data = env.dataFolder();

    EXPECT_FALSE(kf::AdminProfileExists());
    // With no users.txt yet, LoadUserList runs the first-run setup and returns the single
    // Administrator profile.
    EXPECT_EQ(kf::LoadUserList(data + "users.txt"), QStringList{"Administrator"});

    EXPECT_EQ(readAll(data + "users.txt"), QByteArray("Administrator\r\n"));
    EXPECT_EQ(readAll(data + "Administrator/dummy.dat"), QByteArray("marker\r\n"));
    EXPECT_EQ(readAll(data + "config.txt"),
              QByteArray("[user]\r\ndefault=Administrator\r\ncurrent=Administrator\r\n"));
    EXPECT_EQ(readAll(data + "Administrator/cfg.txt"),
              QByteArray("[setts]\r\ns1=1\r\ns2=1\r\ns3=1\r\ns4=1\r\ns5=1\r\n"));
    EXPECT_TRUE(kf::AdminProfileExists());
    EXPECT_TRUE(kf::ConfiguredUserExists("default"));
    EXPECT_FALSE(kf::ConfiguredUserExists("switch"));
    // The new data folder must not be readable by group or others.
    EXPECT_EQ(QFileInfo(data).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // The list exists now: a second call reads it and creates nothing.
    writeAll(data + "users.txt", "Administrator\r\nJan\r\n");
    EXPECT_EQ(kf::LoadUserList(data + "users.txt"), (QStringList{"Administrator", "Jan"}));
}

// Without the list no profile could be chosen at the log-in: it is written whatever became of
// the marker, from its template or as the Administrator alone.
TEST(ProfileStore, FirstRunWritesTheListWhenATemplateIsMissing)
{
    struct Case
    {
        const char *name;
        bool markerTemplate, listTemplate;
        QByteArray list;
    };
    const Case cases[] = {
        {"marker template missing", false, true, "Administrator\r\nJan\r\n"},
        {"list template missing", true, false, "Administrator\r\n"},
        {"both missing", false, false, "Administrator\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kf::test::TestEnvironment env;
        if (c.markerTemplate)
            writeAll(env.programFolder() + "/dummy.dat", "marker\r\n");
        if (c.listTemplate)
            writeAll(env.programFolder() + "/users.txt", "Administrator\r\nJan\r\n");
        const QString data = env.dataFolder();

        EXPECT_EQ(kf::LoadUserList(data + "users.txt"), QStringList{"Administrator"});
        EXPECT_EQ(kf::ReadIniValue("user", "current", data + "config.txt"), "Administrator");
        // If users.txt was copied from its template, the template's names are written to disk even
        // though the returned list holds only Administrator.
        EXPECT_EQ(readAll(data + "users.txt"), c.list);
        EXPECT_EQ(QFileInfo::exists(data + "Administrator/dummy.dat"), c.markerTemplate);
        // The options follow the marker, as the remaining steps after a failure are not done.
        EXPECT_EQ(QFileInfo::exists(data + "Administrator/cfg.txt"), c.markerTemplate);
    }
}

// A list lost after the first run must not drop a profile: it is made again from the folders,
// and nothing else of the first run is redone.
TEST(ProfileStore, ALostListIsMadeAgainFromTheProfileFolders)
{
    kf::test::TestEnvironment env;
    writeTemplates(env);
    const QString data = env.dataFolder();
    // The Administrator profile already has a marker, config and options, so only the list is
    // missing.
    writeAll(data + "Administrator/dummy.dat", "");
    const QByteArray config = "[user]\r\ndefault=Zofia\r\ncurrent=Zofia\r\n";
    const QByteArray options = "[setts]\r\ns1=0\r\n";
    writeAll(data + "config.txt", config);
    writeAll(data + "Administrator/cfg.txt", options);
    for (const QString name : {"Zofia", "Adam", ".hidden", "administrator"})
        writeAll(data + name + "/dummy.dat", "");
    writeAll(data + QStringLiteral("Paweł/dummy.dat"), "");
    // No marker, a marker that is a folder, a name the list cannot hold, a link, a plain file.
    writeAll(data + "Ola/list.dat", "entries");
    ASSERT_TRUE(QDir().mkpath(data + "Ewa/dummy.dat"));
    writeAll(data + "Jan /dummy.dat", "");
    writeAll(data + QStringLiteral("Жук/dummy.dat"), "");
    ASSERT_TRUE(QFile::link(data + "Adam", data + "Link"));
    writeAll(data + "notes", "");

    // Administrator comes first, then the other profiles in code-unit order, so ".hidden" sorts
    // before "Adam" and "administrator" comes last.
    const QStringList expected{"Administrator",         ".hidden", "Adam",
                               QStringLiteral("Paweł"), "Zofia",   "administrator"};
    EXPECT_EQ(kf::LoadUserList(data + "users.txt"), expected);
    EXPECT_EQ(readAll(data + "users.txt"),
              "Administrator\r\n.hidden\r\nAdam\r\nPawe\xB3\r\nZofia\r\nadministrator\r\n");
    EXPECT_EQ(readAll(data + "config.txt"), config);
    EXPECT_EQ(readAll(data + "Administrator/cfg.txt"), options);
    EXPECT_EQ(readAll(data + "Administrator/dummy.dat"), "");
    // A second call reads back the rebuilt list unchanged.
    EXPECT_EQ(kf::LoadUserList(data + "users.txt"), expected);
}

TEST(ProfileStore, ProfileListKeepsOrderEmptyLinesAndAcceptsLinuxLineEnds)
{
    kf::test::TestEnvironment env;
    const QString path = env.root() + "/users.txt";
    struct Case
    {
        QByteArray bytes;
        QStringList names;
    };
    // An empty line in the middle is kept, a bare LF also ends a line, a last line without an
    // ending still counts, and an empty file gives no names.
    const Case cases[] = {
        {"Zofia\r\n\r\nAdam\r\n", {"Zofia", "", "Adam"}},
        {"Zofia\nAdam\n", {"Zofia", "Adam"}},
        {"Zofia\r\nAdam", {"Zofia", "Adam"}},
        {"Pawe\xB3\r\n", {QStringLiteral("Paweł")}},
        {"", {}},
    };
    for (const Case &c : cases) {
        writeAll(path, c.bytes);
        QStringList combo{"stale"};
        // The combo's old "stale" item is replaced rather than appended to.
        EXPECT_TRUE(kf::LoadComboFromFile(path, combo));
        EXPECT_EQ(combo, c.names) << c.bytes.toStdString();
        EXPECT_EQ(kf::LoadUserList(path), c.names);
    }
    QStringList combo{"stale"};
    // A missing file returns false and still empties the combo.
    EXPECT_FALSE(kf::LoadComboFromFile(env.root() + "/missing.txt", combo));
    EXPECT_TRUE(combo.isEmpty());

    // Every name, including the empty last one, is followed by CR LF.
    ASSERT_TRUE(kf::SaveListToFile(path, {"Administrator", QStringLiteral("Paweł"), ""}));
    EXPECT_EQ(readAll(path), QByteArray("Administrator\r\nPawe\xB3\r\n\r\n"));
}

TEST(ProfileStore, NamesThatLeaveTheDataFolderAreNoProfile)
{
    kf::test::TestEnvironment env;
    // A marker one level up that a crafted name would reach.
    writeAll(env.dataHome() + "/Orv Studios/Keyfold 2008/dummy.dat", "x");
    writeAll(env.dataFolder() + "Jan/dummy.dat", "x");
    // Refused names include empty, dot and slash names, names with backslashes, edge blanks,
    // quotes or control characters, names outside the code page, and 255 characters.
    const QString bad[] = {"", "..", ".", "../data/Jan", "Jan/..", "a\\b", " Jan", "Jan ", "\"Jan\"",
                           // The INI reader would strip these quotes: "'Jan'" would open Jan.
                           "'Jan'", "'Jan", "Jan'",
                           // Not in the code page: stored as "Jan?".
                           QStringLiteral("Jan中"), QStringLiteral("Жук"), QString("Ja\nn"),
                           QString(QChar(0)) + "Jan", QString(255, 'x')};
    for (const QString &name : bad) {
        EXPECT_FALSE(kf::IsValidProfileName(name)) << name.toStdString();
        EXPECT_TRUE(kf::ProfileFolder(name).isEmpty());
        EXPECT_FALSE(kf::ProfileExists(name));
    }
    EXPECT_TRUE(kf::ProfileExists("Jan"));
    // Letters inside the code page, inner blanks, dots and an inner apostrophe are all accepted.
    EXPECT_TRUE(kf::IsValidProfileName(QStringLiteral("Żaneta K.")));
    EXPECT_TRUE(kf::IsValidProfileName(QStringLiteral("O'Brien")));
    // 254 characters is the longest name accepted.
    EXPECT_TRUE(kf::IsValidProfileName(QString(254, 'x')));

    // A configured user whose name is not a valid profile name does not count as existing.
    kf::WriteIniValue("user", "default", "..", kf::ConfigFilePath());
    EXPECT_FALSE(kf::ConfiguredUserExists("default"));
}

TEST(ProfileStore, FolderTreeRoutines)
{
    kf::test::TestEnvironment env;
    const QString folder = env.root() + "/x/y";
    EXPECT_TRUE(kf::CreateFolderPath(folder));
    // A trailing slash makes no difference, but the relative path "x/y" is refused.
    EXPECT_TRUE(kf::CreateFolderPath(folder + "/"));
    EXPECT_FALSE(kf::CreateFolderPath("x/y"));
    writeAll(folder + "/f.txt", "x");
    EXPECT_TRUE(kf::DeleteFolderTree(env.root() + "/x/"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/x"));
    // Deleting a tree that is already gone returns false.
    EXPECT_FALSE(kf::DeleteFolderTree(env.root() + "/x"));

    writeAll(env.root() + "/empty.dat", "");
    EXPECT_TRUE(kf::FileExists(env.root() + "/empty.dat"));
    // FileExists is false for a folder and for an empty path, but true for an empty file.
    EXPECT_FALSE(kf::FileExists(env.root()));
    EXPECT_FALSE(kf::FileExists(""));
}

} // namespace
