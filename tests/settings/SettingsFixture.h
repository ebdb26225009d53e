// Sandbox for the settings window and the profile dialogs: profiles, recorded boxes, restart and end
#pragma once

#include "EnglishProgram.h"
#include "EntryFixtures.h"
#include "TestEnvironment.h"
#include "mainwindow/frmContainer.h"
#include "mainwindow/frmMain.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "settings/frmSettings.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kf::test {

// What a test's fake process end throws.
struct ProcessEnded
{
    int code;
};

// A start of the program as the start seam saw it, with `current` and `switch` at that moment.
struct RecordedStart
{
    QString program;
    QStringList arguments;
    QString current;
    QString switchTo;
};

class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
    {
        installEnglishProgram(env);
        platform::setEndNowHandlerForTests([](int code) { throw ProcessEnded{code}; });
        platform::setStartProgramHandler(
            [this](const QString &program, const QStringList &arguments, const QString &) {
                starts.push_back({program, arguments, ReadConfigValue("current"), ReadConfigValue("switch")});
                return QString();
            });
        Entries.clear();
        makeProfile(AdminProfile);
        listProfiles({AdminProfile});
        WriteConfigValue("current", AdminProfile);
        WriteConfigValue("default", AdminProfile);
    }
    ~SettingsTest() override
    {
        Forms::resetForTests();
        platform::setEndNowHandlerForTests({});
        platform::setStartProgramHandler({});
        Entries.clear();
    }

    // A profile with its folder and marker; a password and an answer when given.
    void makeProfile(const QString &name, const QString &password = {}, const QString &answer = {}) const
    {
        ASSERT_TRUE(CreateFolderPath(DataFolder() + name));
        writeAll(DataFolder() + name + "/dummy.dat", {});
        const QString settings = DataFolder() + name + "/settings.txt";
        if (!password.isEmpty())
            WriteIniValue("settings", "password", MD5Hex(password), settings);
        if (!answer.isEmpty())
            WriteIniValue("settings", "answer", MD5Hex(answer), settings);
    }
    void listProfiles(const QStringList &names) const
    {
        ASSERT_TRUE(SaveListToFile(DataFolder() + "users.txt", names));
    }
    void logInAs(const QString &current, const QString &defaultName) const
    {
        WriteConfigValue("current", current);
        WriteConfigValue("default", defaultName);
    }
    QString setting(const QString &profile, const QString &key) const
    {
        return ReadIniValue("settings", key, DataFolder() + profile + "/settings.txt");
    }
    bool folderExists(const QString &profile) const { return QFileInfo(DataFolder() + profile).isDir(); }

    // The main window shown over a list.dat that holds one entry, "Mail".
    frmMain &showMainWithOneEntry()
    {
        Entries.assign({titledEntry("Mail")});
        EXPECT_FALSE(SaveEntryFile().isError());
        Entries.clear();
        Forms::get<frmContainer>().load();
        frmMain &main = Forms::get<frmMain>();
        main.show();
        EXPECT_TRUE(main.entriesLoaded());
        return main;
    }

    frmSettings &openSettings()
    {
        OpenSettingsWindow();
        return Forms::get<frmSettings>();
    }
    static QStringList listed(const frmSettings &settings) { return settings.listedProfiles(); }
    static void select(frmSettings &settings, const QString &name)
    {
        const auto items = settings.lstData->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        settings.lstData->setCurrentItem(items.first());
    }

    // Runs the command, which may restart the program; true when the process ended.
    static bool endsTheProcess(const std::function<void()> &command)
    {
        try {
            command();
        } catch (const ProcessEnded &) {
            return true;
        }
        return false;
    }

    TestEnvironment env;
    MessageBoxRecorder boxes;
    std::vector<RecordedStart> starts;
};

} // namespace kf::test
