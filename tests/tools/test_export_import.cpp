// Export and import of the entry file: targets, copies, the import's check, failures, the restart
#include "../mainwindow/MainWindowFixture.h"
#include "DiskFixtures.h"
#include "platform/FileDialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "tools/ExportImport.h"
#include "tools/frmExport.h"
#include "tools/frmImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kf {
namespace {

using test::fullEntry;
using test::makeSparseFile;
using test::readAll;
using test::writeAll;
using Kind = platform::BoxKind;
using Answer = platform::BoxAnswer;
using Verdict = ImportSource::Verdict;

// Takes the plain text by value, scrambles that copy in place and returns it, giving the bytes as
// an entry file holds them on disk.
QByteArray scrambled(QByteArray plain)
{
    ScrambleEntryFile(plain);
    return plain;
}

// The file's permission bits, as chmod shows them.
unsigned modeOf(const QString &path)
{
    // Zero-initialised; when stat fails the function returns 0 rather than a mode.
    struct stat st
    {
    };
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, so a plain owner-only file compares equal to 0600.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Replaces the folder picker, the open-file dialog and program starts with recorders answered from
// the folders and files queues. An empty queue answers with an empty string, which the dialogs
// treat as a cancel. The destructor sets all three handlers back to empty.
class ExportImport : public test::MainWindowTest
{
protected:
    ExportImport()
    {
        platform::setExistingFolderHandler([this](QWidget *, const QString &title, const QString &start) {
            pickerTitles << title;
            pickerStarts << start;
            // takeFirst consumes one answer per picker call, so the queue order is the order of
            // the clicks.
            return folders.isEmpty() ? QString() : folders.takeFirst();
        });
        platform::setOpenFileHandler([this](const platform::OpenFileRequest &r) {
            openRequests.push_back(r);
            return files.isEmpty() ? QString() : files.takeFirst();
        });
        platform::setStartProgramHandler(
            [this](const QString &program, const QStringList &args, const QString &) {
                // Each start is recorded as the program and its arguments joined by spaces, e.g.
                // "<program folder>/orv_kfold /restart".
                starts << program + ' ' + args.join(' ');
                return QString();
            });
    }
    ~ExportImport() override
    {
        platform::setExistingFolderHandler({});
        platform::setOpenFileHandler({});
        platform::setStartProgramHandler({});
    }

    template <class F> F &openDialog()
    {
        F &dialog = Forms::get<F>();
        dialog.load();
        dialog.show();
        return dialog;
    }
    // Presses Import; true when the program restarted (and ended).
    bool pressImport(frmImport &dialog)
    {
        // A restart leaves the click as test::ProcessEnded. The catch is what tells a restart
        // apart from an import that stopped early.
        try {
            dialog.Command1->click();
        } catch (const test::ProcessEnded &ended) {
            EXPECT_EQ(ended.code, 0);
            return true;
        }
        return false;
    }
    QString listDat(const QString &profile = AdminProfile) const
    {
        return ProfileFilePath(profile, "list.dat");
    }

    QStringList folders, files, pickerTitles, pickerStarts, starts;
    std::vector<platform::OpenFileRequest> openRequests;
};

TEST_F(ExportImport, ExportTargetIsTheHomeFileOrTheChosenFolderAndCancelResetsIt)
{
    frmExport &dialog = openDialog<frmExport>();
    const QString home = QDir::homePath() + "/kfold_data.kfx";
    EXPECT_EQ(dialog.window()->windowTitle(), LanguageText(179));
    EXPECT_EQ(dialog.Label1->text(), AdminProfile);
    EXPECT_EQ(dialog.txtSelected->text(), home);
    EXPECT_TRUE(dialog.txtSelected->isLocked());
    EXPECT_TRUE(dialog.Command2->isDefault());

    // Three picks: a folder, the root and a cancel. The name is appended after a slash even to
    // "/", giving "//kfold_data.kfx". The cancel puts back the home default rather than keeping
    // the last choice.
    folders = {env.root(), "/", ""};
    const QString after[] = {env.root() + "/kfold_data.kfx", "//kfold_data.kfx", home};
    for (const QString &expected : after) {
        dialog.Command3->click();
        EXPECT_EQ(dialog.txtSelected->text(), expected);
    }
    EXPECT_EQ(pickerTitles.value(0), LanguageText(177));
    EXPECT_EQ(pickerStarts.value(0), QDir::homePath()) << "the folder of the default target";
}

TEST_F(ExportImport, ExportWritesTheShownEntriesFirstAndCopiesTheirFileByteForByte)
{
    // The export runs while the main window holds an unsaved entry and the target already exists,
    // to show that it saves first and overwrites without asking.
    storeEntries({fullEntry("Bank", "jan", "pw")});
    frmMain &main = openMain();
    Entries.append(fullEntry("Added", "me", "new")); // not saved yet
    const QString target = env.root() + "/out/kfold_data.kfx";
    QDir().mkpath(env.root() + "/out");
    writeAll(target, "an older export"); // replaced without a question

    frmExport &dialog = openDialog<frmExport>();
    folders = {env.root() + "/out"};
    dialog.Command3->click();
    dialog.Command2->click();

    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(178)});
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Information);
    EXPECT_FALSE(dialog.isLoaded());
    // The export equals, byte for byte, the file the main window loads from.
    EXPECT_EQ(readAll(target), readAll(main.loadedEntryFile()));
    EXPECT_EQ(storedEntries().size(), 2u) << "the entries were saved first";

    // Removed so that the second export creates the file anew and its mode is the one the export
    // sets.
    QFile::remove(target);
    openDialog<frmExport>();
    // Setting the target text directly skips the picker.
    Forms::get<frmExport>().txtSelected->setBoxText(target);
    Forms::get<frmExport>().Command2->click();
    EXPECT_EQ(modeOf(target), 0600u) << "a new export is readable by its owner only";
}

// Each case's prepare breaks one step and returns the target. The error box joins the dialog's
// text with either an "Error #NN" line or text 344. The dialog stays loaded and no target is
// written.
TEST_F(ExportImport, FailedExportsShowTheirReasonAndKeepTheDialogOpen)
{
    const struct
    {
        const char *name;
        std::function<QString()> prepare; // gives the target
        QString text;
    } cases[] = {
        {"target folder missing", [&] { return env.root() + "/none/kfold_data.kfx"; },
         LanguageText(336) + "\r\nError #76: Path not found"},
        {"source missing (no main window)",
         [&] {
             QFile::remove(listDat());
             return env.root() + "/kfold_data.kfx";
         },
         LanguageText(336) + "\r\nError #53: File not found"},
        {"list larger than 64 MiB, refused by the load",
         [&] {
             makeSparseFile(listDat(), MaxEntryFileSize + 1);
             openMain();
             return env.root() + "/kfold_data.kfx";
         },
         LanguageText(336) + "\r\n" + LanguageText(344)},
        {"the main window's save fails",
         [&] {
             openMain();
             // The profile folder goes after the window has opened, so only the save the export
             // does first fails, with text 194 instead of 336.
             DeleteFolderTree(ProfileFolder(AdminProfile));
             return env.root() + "/kfold_data.kfx";
         },
         LanguageText(194) + "\r\nError #76: Path not found"},
    };
    // storeEntries at the start, and the reset plus makeProfile at the end, undo what the previous
    // case's prepare broke, such as the deleted profile.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeEntries({fullEntry("Bank", "jan", "pw")});
        const QString target = c.prepare();
        frmExport &dialog = openDialog<frmExport>();
        dialog.txtSelected->setBoxText(target);
        boxes.clear();
        dialog.Command2->click();
        EXPECT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
        EXPECT_TRUE(dialog.isLoaded());
        EXPECT_FALSE(QFile::exists(target));
        Forms::resetForTests();
        makeProfile(AdminProfile);
    }
}

// Verdicts of ReadImportSource. Empty, end-only, picture and exported files are usable. Random
// bytes, half an export, text cut before ";-", unscrambled text and a note are not entry files. A
// missing file is unreadable and one byte over the limit is too large. Exactly at the limit is
// read and judged. The list itself and a link to it are the current list.
TEST_F(ExportImport, ImportAcceptsWhatReadsAsAnEntryFileAndRefusesTheRest)
{
    storeEntries({fullEntry("Bank", "jan", "pw"), fullEntry("Mail", "me", "x")});
    const QByteArray exported = readAll(listDat());
    const QString dir = env.root() + "/in/";
    QDir().mkpath(dir);
    // A symbolic link to the list, to show that the current-list check also catches a link.
    QFile::link(listDat(), dir + "link-to-list.dat");
    makeSparseFile(dir + "huge.kfx", MaxEntryFileSize + 1);
    makeSparseFile(dir + "at-the-limit.kfx", MaxEntryFileSize);
    // Its picture and other lines must pass the check; scrambled with five trailing zero bytes, it
    // is still usable.
    const QByteArray withPicture =
        "[Bank]\r\nname=amFu\r\npicture=raw &amp; data\r\nother=kept out\r\n;-\r\n";
    const struct
    {
        QString file;
        QByteArray bytes; // written unless the file is the list itself
        Verdict verdict;
    } cases[] = {
        {"empty.kfx", "", Verdict::Usable},
        {"only-end.kfx", scrambled(";-\r\n"), Verdict::Usable},
        {"picture.kfx", scrambled(withPicture + QByteArray(5, '\0')), Verdict::Usable},
        {"export.kfx", exported, Verdict::Usable},
        {"garbage.kfx", QByteArray::fromHex("00ff13a7c4e5b6f7089a1b2c3d4e5f60718293a4"),
         Verdict::NotAnEntryFile},
        {"truncated.kfx", exported.left(exported.size() / 2), Verdict::NotAnEntryFile},
        {"cut-at-line.kfx", scrambled(withPicture.left(withPicture.indexOf(";-"))), Verdict::NotAnEntryFile},
        {"plain.kfx", "[Bank]\r\nname=amFu\r\n;-\r\n", Verdict::NotAnEntryFile},
        {"notes.txt", "Shopping list\nmilk\n", Verdict::NotAnEntryFile},
        {"missing.kfx", {}, Verdict::Unreadable},
        {"huge.kfx", {}, Verdict::TooLarge},
        {"at-the-limit.kfx", {}, Verdict::NotAnEntryFile}, // read and looked at
        {listDat(), {}, Verdict::CurrentList},
        {"link-to-list.dat", {}, Verdict::CurrentList},
    };
    for (const auto &c : cases) {
        const QString path = QFileInfo(c.file).isAbsolute() ? c.file : dir + c.file;
        // A null QByteArray ({}) means the file is not written. "" is empty but not null, so
        // empty.kfx is written with zero bytes.
        if (!c.bytes.isNull())
            writeAll(path, c.bytes);
        const ImportSource source = ReadImportSource(path, listDat());
        EXPECT_EQ(source.verdict, c.verdict) << c.file.toStdString();
        if (c.verdict == Verdict::Usable) {
            EXPECT_EQ(source.bytes, c.bytes) << c.file.toStdString();
        }
        // Capacity 0 means no buffer was allocated, so the size check came before any reading.
        if (c.verdict == Verdict::TooLarge) {
            EXPECT_TRUE(source.bytes.isEmpty());
            EXPECT_EQ(source.bytes.capacity(), 0); // refused before any of it was read
        }
    }
    // Judging all these files left the list itself unchanged.
    EXPECT_EQ(readAll(listDat()), exported);
}

// Import stays disabled until a file is chosen. A cancelled pick restores the home path and
// disables it again.
TEST_F(ExportImport, ImportIsEnabledOnlyWithAChosenFile)
{
    frmImport &dialog = openDialog<frmImport>();
    EXPECT_EQ(dialog.window()->windowTitle(), LanguageText(183));
    EXPECT_EQ(dialog.Label1->text(), AdminProfile);
    EXPECT_EQ(dialog.txtZipFName->text(), QDir::homePath());
    EXPECT_FALSE(dialog.Command1->isEnabled());

    files = {env.root() + "/a.kfx", ""};
    dialog.Command3->click();
    EXPECT_EQ(dialog.txtZipFName->text(), env.root() + "/a.kfx");
    EXPECT_TRUE(dialog.Command1->isEnabled());
    dialog.Command3->click(); // cancelled
    EXPECT_EQ(dialog.txtZipFName->text(), QDir::homePath());
    EXPECT_FALSE(dialog.Command1->isEnabled());

    // One request per Open click, the cancelled one included.
    ASSERT_EQ(openRequests.size(), 2u);
    EXPECT_EQ(openRequests[0].title, QString::fromUtf8("Otwórz..."));
    EXPECT_EQ(openRequests[0].fileName, "*.kfx");
    EXPECT_EQ(openRequests[0].defaultSuffix, "kfx");
    EXPECT_EQ(openRequests[0].nameFilters,
              (QStringList{"Keyfold 2008 export files (*.kfx)", "All files (*.*)"}));
    EXPECT_EQ(openRequests[0].owner, dialog.window());
}

// Each case stops before the import; the recorder's default No answers the first case's
// confirmation. Afterwards the dialog is still loaded, no program has started and the switch
// setting is empty.
TEST_F(ExportImport, ImportThatDoesNotHappenChangesNothingAndDoesNotRestart)
{
    storeEntries({fullEntry("Mine", "me", "pw")});
    const QByteArray before = readAll(listDat());
    const QString good = env.root() + "/good.kfx";
    writeAll(good, scrambled("[Other]\r\nname=amFu\r\n;-\r\n"));
    writeAll(env.root() + "/bad.kfx", "not a list");
    const struct
    {
        const char *name;
        QString file;
        std::function<void()> prepare;
        QStringList texts;
    } cases[] = {
        {"No in the confirmation", good, [] {}, {LanguageText(181)}},
        {"not an entry file", env.root() + "/bad.kfx", [] {}, {LanguageText(337)}},
        {"the current list itself", listDat(), [] {}, {LanguageText(339)}},
        {"the file vanished",
         env.root() + "/gone.kfx",
         [] {},
         {LanguageText(338) + "\r\nError #53: File not found"}},
        {"larger than 64 MiB",
         env.root() + "/huge.kfx",
         [&] { makeSparseFile(env.root() + "/huge.kfx", MaxEntryFileSize + 1); },
         {LanguageText(338) + "\r\n" + LanguageText(344)}},
        {"the copy fails",
         good,
         [&] {
             // Queued after the loop's boxes.clear(), so it answers this case's confirmation; the
             // copy then meets a folder and fails with error 75.
             boxes.answer(Answer::Yes);
             QFile::remove(listDat());
             QDir().mkdir(listDat()); // a folder where the list should be
         },
         {LanguageText(181), LanguageText(338) + "\r\nError #75: Path/File access error"}},
    };
    // "the copy fails" runs last because it leaves a folder at the list's path, which is removed
    // after the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.prepare();
        frmImport &dialog = openDialog<frmImport>();
        files = {c.file};
        dialog.Command3->click();
        EXPECT_FALSE(pressImport(dialog));
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_TRUE(dialog.isLoaded());
        EXPECT_TRUE(starts.isEmpty());
        EXPECT_EQ(ReadConfigValue("switch"), "");
        dialog.unload();
    }
    QDir().rmdir(listDat());
    // Only the last case's boxes remain; the first of them is the confirmation.
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Confirmation);
}

TEST_F(ExportImport, ExportedListImportedIntoAnotherProfileShowsAfterTheRestart)
{
    // Alice exports; her last change is in the export although she never closed the window.
    storeEntries({fullEntry("Bank", "alice", "b-pw"), fullEntry("Auto", "", "a-pw")});
    // The admin profile's window holds an unsaved entry when the export runs, and the export still
    // contains it.
    openMain();
    Entries.append(fullEntry("Club", "al", "c-pw"));
    frmExport &exporter = openDialog<frmExport>();
    folders = {env.root()};
    exporter.Command3->click();
    exporter.Command2->click();
    const QString exported = env.root() + "/kfold_data.kfx";
    ASSERT_TRUE(QFile::exists(exported));

    // Bob, after his own log-in, imports it.
    Forms::resetForTests();
    // Forms and Entries are emptied so the second profile starts fresh; it is then listed in
    // users.txt and made current.
    Entries.clear();
    makeProfile("Bob");
    ASSERT_TRUE(SaveListToFile(DataFolder() + "users.txt", {AdminProfile, "Bob"}));
    WriteConfigValue("current", "Bob");
    storeEntries({fullEntry("Bob's own", "bob", "x")});
    openMain();
    frmImport &importer = openDialog<frmImport>();
    files = {exported};
    importer.Command3->click();
    boxes.clear();
    boxes.answer(Answer::Yes);
    // With Yes queued, the import copies the file and restarts the program with /restart,
    // recording the second profile in the switch setting.
    EXPECT_TRUE(pressImport(importer));
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(181)});
    EXPECT_EQ(starts, QStringList{platform::programFolder() + "/orv_kfold /restart"});
    EXPECT_EQ(ReadConfigValue("switch"), "Bob");
    // The imported list gets owner-only permissions, like an export.
    EXPECT_EQ(modeOf(listDat("Bob")), 0600u);
    EXPECT_EQ(readAll(listDat("Bob")), readAll(exported));

    // The new process: Bob's main window lists Alice's entries; her own list is unchanged.
    Forms::resetForTests();
    // Clearing again makes openMain read the imported list from disk.
    Entries.clear();
    frmMain &main = openMain();
    // The window's list is sorted, while the stored order stays as written: Bank, Auto, Club.
    EXPECT_EQ(listed(main), (QStringList{"Auto", "Bank", "Club"}));
    EXPECT_EQ(test::entryTitles(), (QStringList{"Bank", "Auto", "Club"}));
    EXPECT_EQ(Entries[2].Password, "a-pw");
    // Making the admin profile current again shows that its own list still holds its three
    // entries.
    WriteConfigValue("current", AdminProfile);
    EXPECT_EQ(storedEntries().size(), 3u);
}

} // namespace
} // namespace kf
