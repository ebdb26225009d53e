// Sandbox for the main-window tests: a logged-in Administrator, its entries, recorded seams
#pragma once

#include "EnglishProgram.h"
#include "EntryFixtures.h"
#include "TestEnvironment.h"
#include "WhileFormOpen.h"
#include "mainwindow/frmContainer.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmView.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Process.h"
#include "platform/desktop/Form.h"
#include "platform/desktop/TrayIcon.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kf::test {

// What a test's fake process end throws.
struct ProcessEnded
{
    // The exit code the code under test passed to the end-now handler.
    int code;
};

class MainWindowTest : public ::testing::Test
{
protected:
    // Each test starts as the logged-in AdminProfile: its folder exists, users.txt lists it, and
    // it is both the current and the default profile, with the global entry list empty.
    MainWindowTest()
    {
        installEnglishProgram(env);
        // Throwing instead of ending the process lets a test catch ProcessEnded and check its
        // code.
        platform::setEndNowHandlerForTests([](int code) { throw ProcessEnded{code}; });
        platform::setBeepHandler([this] { ++beeps; });
        platform::setTrayIconHandler([this](const platform::TrayIconRequest &request) {
            tray = request;
            // Tests can set trayAvailable to false to make the tray icon request fail; the last
            // request is kept in tray either way.
            return trayAvailable;
        });
        platform::setClipboardWriter({});
        platform::setClipboardReader({});
        platform::setClipboardClearer({});
        // The clipboard starts as "before", so a test can tell whether the code under test wrote
        // to it.
        platform::setClipboardText(QStringLiteral("before"));
        Entries.clear();
        CurrentEntry = PasswordEntry();
        makeProfile(AdminProfile);
        EXPECT_TRUE(SaveListToFile(DataFolder() + "users.txt", {AdminProfile}));
        WriteConfigValue("current", AdminProfile);
        WriteConfigValue("default", AdminProfile);
    }
    // The handlers and global entries are cleared so that nothing from this test reaches the next
    // one.
    ~MainWindowTest() override
    {
        Forms::resetForTests();
        platform::setEndNowHandlerForTests({});
        platform::setBeepHandler({});
        platform::setTrayIconHandler({});
        Entries.clear();
        CurrentEntry = PasswordEntry();
    }

    void makeProfile(const QString &name) const
    {
        // An ASSERT in a void helper only leaves this helper, so the caller goes on unless it
        // checks for fatal failures.
        ASSERT_TRUE(CreateFolderPath(DataFolder() + name));
        writeAll(DataFolder() + name + "/dummy.dat", {});
    }
    void setOption(const QString &key, const QString &value) const
    {
        // Options go into the "setts" section of the current profile's cfg.txt.
        WriteIniValue("setts", key, value, ProfileFilePath(CurrentProfile(), "cfg.txt"));
    }
    // Writes the entries as the current profile's list.dat; Entries is empty afterwards.
    void storeEntries(std::vector<PasswordEntry> entries) const
    {
        Entries.assign(std::move(entries));
        ASSERT_FALSE(SaveEntryFile().isError());
        Entries.clear();
    }
    // The entries list.dat holds now.
    std::vector<PasswordEntry> storedEntries() const
    {
        // The global list is saved and restored around the load, so reading the file leaves the
        // test's working entries as they were.
        const EntryArray kept = Entries;
        Entries.clear();
        std::vector<PasswordEntry> out;
        // Entries is indexed from 1 to upperBound; if the load fails, an empty vector is returned.
        if (LoadEntryFile())
            for (int i = 1; i <= Entries.upperBound(); ++i)
                out.push_back(Entries[i]);
        Entries = kept;
        return out;
    }

    frmMain &openMain()
    {
        frmMain &main = Forms::get<frmMain>();
        main.load();
        // A fixed US English collator keeps the list order the same on every machine locale.
        main.lstResults->setCollatorLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        main.FillEntryList();
        return main;
    }
    // Opens the new-entry dialog from the toolbar and runs `inside` while it is open.
    void newEntryDialog(frmMain &main, const std::function<void(frmView &)> &inside)
    {
        whileFormOpen<frmView>(main.Command9, inside);
    }
    static QStringList listed(const frmMain &main)
    {
        QStringList out;
        for (int row = 0; row < main.lstResults->count(); ++row)
            out << main.lstResults->item(row)->text();
        return out;
    }
    static void select(frmMain &main, const QString &itemText)
    {
        const auto items = main.lstResults->findItems(itemText, Qt::MatchExactly);
        // Exactly one item must match, so that the selection is not ambiguous.
        ASSERT_EQ(items.size(), 1) << itemText.toStdString();
        main.lstResults->setCurrentItem(items.first());
    }

    TestEnvironment env;
    MessageBoxRecorder boxes;
    int beeps = 0;
    bool trayAvailable = true;
    std::optional<platform::TrayIconRequest> tray;
};

inline PasswordEntry fullEntry(const QString &title, const QString &user, const QString &password)
{
    PasswordEntry e = titledEntry(title, password);
    e.AccountName = user;
    e.Url = "https://" + title.toLower() + ".example";
    e.PictureData = "pic-" + title;
    return e;
}

} // namespace kf::test
