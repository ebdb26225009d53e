// Sandbox for the portable copy: a program folder with its sources and two removable drives
#pragma once

#include "TestEnvironment.h"
#include "platform/Drives.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace kf::test {

class UsbDriveTest : public ::testing::Test
{
protected:
    UsbDriveTest()
    {
        env.installDistFiles();
        writeAll(env.programFolder() + "/orv_kfold_usb", "portable program");
        QFile::setPermissions(env.programFolder() + "/orv_kfold_usb",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(stick());
        QDir().mkpath(card());
        offerDrives(stick() + ":" + card());
        SetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("curLang"), QStringLiteral("English"));
        LoadLanguage();
    }
    ~UsbDriveTest() override
    {
        qunsetenv("KEYFOLD_DRIVES");
        Forms::resetForTests();
    }

    static void offerDrives(const QString &folders) { qputenv("KEYFOLD_DRIVES", folders.toLocal8Bit()); }
    QString stick() const { return env.root() + "/stick"; }
    QString card() const { return env.root() + "/card"; }
    QString program(const QString &relative) const { return env.programFolder() + "/" + relative; }
    // The drive as the list gives it now, with the file system its root is on; one that is not
    // ready when the list does not hold it.
    static platform::Drive listed(const QString &root)
    {
        for (const platform::Drive &drive : platform::removableDrives()) {
            if (drive.root == root)
                return drive;
        }
        return {root, QString(), std::nullopt};
    }

    // Every file under a folder, by its path relative to it, with its bytes.
    static std::map<QString, QByteArray> filesUnder(const QString &folder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[QDir(folder).relativeFilePath(path)] = readAll(path);
        }
        return files;
    }

    TestEnvironment env;
    MessageBoxRecorder boxes;
};

} // namespace kf::test
