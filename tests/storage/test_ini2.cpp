// Tests of ReadIniValue and WriteIniValue on the settings files
#include "storage/modIni2.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using kf::ReadIniValue;
using kf::WriteIniValue;

// Missing file, section or key all read as an empty string rather than an error.
TEST(Ini, MissingFileSectionOrKeyReadsEmpty)
{
    kf::test::TestEnvironment env;
    const QString file = env.root() + "/config.txt";
    EXPECT_EQ(ReadIniValue("user", "current", file), "");
    ASSERT_TRUE(WriteIniValue("user", "current", "Bob", file));
    EXPECT_EQ(ReadIniValue("user", "default", file), "");
    EXPECT_EQ(ReadIniValue("settings", "current", file), "");
}

TEST(Ini, WrittenValuesReadBackAsTheReaderTrimsThem)
{
    kf::test::TestEnvironment env;
    const QString file = env.root() + "/config.txt";
    struct Case
    {
        QString written;
        QString read;
    };
    // The reader drops trailing blanks and surrounding quotes, and cuts values to 254 characters.
    const Case cases[] = {
        {"Administrator", "Administrator"},
        {"", ""},
        {"Bob ", "Bob"},
        {"\"quoted\"", "quoted"},
        {QString(254, u'a'), QString(254, u'a')},
        {QString(300, u'b'), QString(254, u'b')},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteIniValue("user", "switch", c.written, file));
        EXPECT_EQ(ReadIniValue("user", "switch", file), c.read) << c.written.toStdString();
    }
    // The file keeps only the last value written, at full length, under a single section line.
    // Each write replaces the key's earlier line, and the 254-character cut happens only on
    // reading.
    EXPECT_EQ(kf::test::readAll(file), "[user]\r\nswitch=" + QByteArray(300, 'b') + "\r\n");
}

TEST(Ini, WriteIntoMissingFolderFailsQuietly)
{
    kf::test::TestEnvironment env;
    kf::test::MessageBoxRecorder boxes;
    const QString file = env.dataFolder() + "Bob/cfg.txt";
    // Writing into a profile folder that does not exist fails, and the write does not create any
    // of the missing folders.
    EXPECT_FALSE(WriteIniValue("setts", "s1", "1", file));
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder()));
    EXPECT_EQ(ReadIniValue("setts", "s1", file), "");
    // The failed write shows no message box.
    EXPECT_TRUE(boxes.boxes().empty());
}
