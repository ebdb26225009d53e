// Sandbox for the start-up windows: program folder, language table, boxes, a catchable end
#pragma once

#include "EnglishProgram.h"
#include "TestEnvironment.h"
#include "platform/Instance.h"
#include "platform/Process.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

#include <gtest/gtest.h>

namespace kf::test {

// What a test's fake process end throws.
struct ProcessEnded
{
    int code;
};

class StartupTest : public ::testing::Test
{
protected:
    StartupTest()
    {
        installEnglishProgram(env);
        platform::setEndNowHandlerForTests([](int code) { throw ProcessEnded{code}; });
    }
    ~StartupTest() override
    {
        Forms::resetForTests();
        platform::releaseInstanceLockForTests();
        platform::setEndNowHandlerForTests({});
    }

    QString config(const QString &key) const { return ReadConfigValue(key); }
    void setConfig(const QString &key, const QString &value) const { WriteConfigValue(key, value); }
    // A profile with its folder and marker; a password when one is given.
    void makeProfile(const QString &name, const QString &password = QString()) const
    {
        ASSERT_TRUE(CreateFolderPath(DataFolder() + name));
        writeAll(DataFolder() + name + "/dummy.dat", {});
        if (!password.isEmpty())
            WriteIniValue("settings", "password", MD5Hex(password), DataFolder() + name + "/settings.txt");
    }
    void listProfiles(const QStringList &names) const
    {
        ASSERT_TRUE(SaveListToFile(DataFolder() + "users.txt", names));
    }

    TestEnvironment env;
    MessageBoxRecorder boxes;
};

} // namespace kf::test
