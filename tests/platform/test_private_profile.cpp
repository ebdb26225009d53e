// Tests of the private-profile reader and writer
#include "platform/CodePage.h"
#include "platform/PrivateProfile.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using kf::platform::profileValue;
using kf::platform::readProfileString;
using kf::platform::withProfileValue;
using kf::platform::writeProfileString;
using kf::platform::writeProfileStrings;
using kf::test::readAll;
using kf::test::writeAll;

namespace {

// Gives the permission bits (mode & 07777) of path, or 0 when stat fails, so a missing file never
// equals an expected mode such as 0600.
mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    // QFile::encodeName turns the name into the bytes the file system takes.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(PrivateProfile, ReadingRulesOfHandEditedFiles)
{
    struct Case
    {
        const char *content;
        const char *section;
        const char *key;
        std::optional<QString> expected;
    };
    // Sections and keys match ignoring case and blanks or tabs around them. The value is trimmed,
    // and only its first "=" splits. LF, CR or CRLF ends a line. One matching pair of quotes is
    // stripped, and an unmatched quote stays. The first of two equal keys wins. Only the first
    // section of a name is searched. Lines starting with ";" after blanks are skipped, and keys
    // before any section belong to none. nullopt means absent, which differs from an empty value.
    const Case cases[] = {
        {"[user]\r\ncurrent=Bob\r\n", "user", "current", "Bob"},
        {"[USER]\r\nCurrent=Bob\r\n", "user", "cURRENT", "Bob"},
        {"[user]\r\n \t current \t= \t Bob Smith \t\r\n", "user", "current", "Bob Smith"},
        {"  [ user ]  \r\ncurrent=Bob\r\n", "user", "current", "Bob"},
        {"[user]\ncurrent=Bob\n", "user", "current", "Bob"}, // LF-only lines
        {"[user]\rcurrent=Bob", "user", "current", "Bob"},
        {"[user]\r\nurl=a=b\r\n", "user", "url", "a=b"},
        {"[user]\r\ncurrent=\r\n", "user", "current", ""},
        {"[user]\r\ncurrent=\"abc\"\r\n", "user", "current", "abc"},
        {"[user]\r\ncurrent='abc'\r\n", "user", "current", "abc"},
        {"[user]\r\ncurrent=\" abc \"\r\n", "user", "current", " abc "},
        {"[user]\r\ncurrent=\"\"abc\"\"\r\n", "user", "current", "\"abc\""},
        {"[user]\r\ncurrent=\"abc\r\n", "user", "current", "\"abc"},
        {"[user]\r\ncurrent=\"abc'\r\n", "user", "current", "\"abc'"},
        {"[user]\r\ncurrent=\"\r\n", "user", "current", "\""},
        {"[user]\r\ncurrent=A\r\ncurrent=B\r\n", "user", "current", "A"},
        {"[user]\r\ncurrent\r\ncurrent=B\r\n", "user", "current", ""}, // a line without "=" is a key
        {"[user]\r\n;current=A\r\n  ; current=B\r\n\r\ncurrent=C\r\n", "user", "current", "C"},
        {"[user]\r\na=1\r\n[user]\r\ncurrent=B\r\n", "user", "current", std::nullopt},
        {"[other]\r\ncurrent=A\r\n[user]\r\n", "user", "current", std::nullopt},
        {"current=A\r\n[user]\r\n", "user", "current", std::nullopt},
        {"[user]\r\ncurrent=A\r\n", "users", "current", std::nullopt},
        {"", "user", "current", std::nullopt},
    };
    for (const Case &c : cases) {
        // profileValue works on the bytes alone, so no file is involved.
        EXPECT_EQ(profileValue(c.content, c.section, c.key), c.expected) << c.content;
    }
}

TEST(PrivateProfile, WritingRulesKeepEveryOtherLine)
{
    struct Case
    {
        QByteArray before;
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    };
    // A replaced key line is written fresh, with the key as given, no spacing and CRLF. Every
    // other line keeps its own bytes and line end. A missing section is added at the end. A last
    // line without a break gets CRLF. With two sections of one name, only the first changes, and
    // its header keeps its own spelling.
    const Case cases[] = {
        {"", "user", "current", "Bob", "[user]\r\ncurrent=Bob\r\n"},
        // Replaced in place; LF-only lines, comments and spacing elsewhere stay as they were.
        {"; top\n[user]\n  Current = Old \ndefault = X\n", "user", "current", "New",
         "; top\n[user]\ncurrent=New\r\ndefault = X\n"},
        // Appended after the section's last key line, before blank and comment lines.
        {"[user]\r\na=1\r\n\r\n; next\r\n[other]\r\nb=2\r\n", "user", "c", "3",
         "[user]\r\na=1\r\nc=3\r\n\r\n; next\r\n[other]\r\nb=2\r\n"},
        {"[user]\r\n[other]\r\n", "user", "c", "3", "[user]\r\nc=3\r\n[other]\r\n"},
        {"[user]\r\na=1", "user", "c", "3", "[user]\r\na=1\r\nc=3\r\n"},
        {"[user]\r\na=1", "user", "a", "2", "[user]\r\na=2\r\n"},
        {"[other]\r\nb=2", "user", "c", "", "[other]\r\nb=2\r\n[user]\r\nc=\r\n"},
        {"[user]\r\na=1\r\n[user]\r\nc=9\r\n", "USER", "c", "3", "[user]\r\na=1\r\nc=3\r\n[user]\r\nc=9\r\n"},
        {"[user]\r\nbin=\x01\xff\r\n", "user", "x", "1", "[user]\r\nbin=\x01\xff\r\nx=1\r\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(withProfileValue(c.before, c.section, c.key, c.value), c.after) << c.before.constData();
    }
}

TEST(PrivateProfile, LineBreaksInNamesOrValueAreRefused)
{
    const QByteArray content = "[user]\r\ncurrent=Bob\r\n";
    // withProfileValue gives nullopt when the value, key or section holds CR or LF, because such a
    // break could begin a new line or a section such as "[x]".
    EXPECT_EQ(withProfileValue(content, "user", "current", "a\r\n[x]"), std::nullopt);
    EXPECT_EQ(withProfileValue(content, "user", "cur\nrent", "a"), std::nullopt);
    EXPECT_EQ(withProfileValue(content, "us\rer", "current", "a"), std::nullopt);

    kf::test::TestEnvironment env;
    const QString file = env.root() + "/config.txt";
    writeAll(file, content);
    // The refusal also reaches the file: writeProfileString returns false and the bytes stay as
    // they were.
    EXPECT_FALSE(writeProfileString("user", "current", "Eve\nsecond", file));
    EXPECT_EQ(readAll(file), content);
}

TEST(PrivateProfile, ReadCutsAtBufferAndEveryCallReadsTheFileAgain)
{
    kf::test::TestEnvironment env;
    const QString file = env.root() + "/settings.txt";
    // With no file at all, the default comes back.
    EXPECT_EQ(readProfileString("settings", "password", "none", 255, file), "none");

    const QString longValue(300, u'x');
    ASSERT_TRUE(writeProfileString("settings", "password", longValue, file));
    // A buffer of 255 yields at most 254 characters, so a buffer of 1 yields an empty string.
    EXPECT_EQ(readProfileString("settings", "password", "", 255, file), QString(254, u'x'));
    EXPECT_EQ(readProfileString("settings", "password", "", 1, file), "");
    EXPECT_EQ(readProfileString("settings", "missing", "", 0, file), "");

    // Nothing is kept between calls, so an edit made outside shows on the very next read.
    writeAll(file, "[settings]\r\npassword=changed outside\r\n");
    EXPECT_EQ(readProfileString("settings", "password", "", 255, file), "changed outside");
}

TEST(PrivateProfile, TextsCrossTheFileInTheCodePage)
{
    // The guard below saves the active code page and restores it in its destructor, even when an
    // ASSERT leaves the test early.
    kf::test::TestEnvironment env;
    // The expected bytes are Windows-1250; the process setting comes back afterwards.
    struct CodePage1250
    {
        int saved = kf::platform::activeCodePage();
        CodePage1250() { kf::platform::setCodePageForTests(1250); }
        ~CodePage1250() { kf::platform::setCodePageForTests(saved); }
    } codePage;
    const QString file = env.root() + "/cfg.txt";
    ASSERT_TRUE(writeProfileString("setts", "name", QStringLiteral("Zażółć ключ"), file));
    // Letters that the code page cannot hold are written as "?", so reading back gives question
    // marks, not the original letters.
    EXPECT_EQ(readAll(file), "[setts]\r\nname=Za\xbf\xf3\xb3\xe6 ????\r\n");
    EXPECT_EQ(readProfileString("setts", "name", "", 255, file), QStringLiteral("Zażółć ????"));
    // A name outside the code page finds what was written for it.
    ASSERT_TRUE(writeProfileString("setts", QStringLiteral("ключ"), "1", file));
    EXPECT_EQ(readProfileString("setts", QStringLiteral("ключ"), "", 255, file), "1");
}

TEST(PrivateProfile, NewFileIsPrivateAndItsFolderIsNeverCreated)
{
    kf::test::TestEnvironment env;
    const QString file = env.root() + "/profile/time.txt";
    // Writing into a missing folder fails, and the folder is not made along the way.
    EXPECT_FALSE(writeProfileString("settings", "time", "12:00", file));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/profile"));

    const QString made = env.root() + "/time.txt";
    ASSERT_TRUE(writeProfileString("settings", "time", "12:00", made));
    // A file made by the write gets mode 0600.
    EXPECT_EQ(modeOf(made), 0600u);
    EXPECT_EQ(readAll(made), "[settings]\r\ntime=12:00\r\n");

    ::chmod(QFile::encodeName(made).constData(), 0644);
    // Rewriting a file that was opened up to 0644 brings it back to 0600.
    ASSERT_TRUE(writeProfileString("settings", "time", "13:00", made));
    EXPECT_EQ(modeOf(made), 0600u);

    // A folder in the file's place is left alone.
    EXPECT_FALSE(writeProfileString("settings", "time", "13:00", env.root()));
}

TEST(PrivateProfile, ReadOnlyOrUnreadableFileIsLeftAsItWas)
{
    kf::test::TestEnvironment env;
    kf::test::runAsOrdinaryUser(env, [&] {
        const QByteArray content = "[user]\r\ncurrent=Bob\r\ndefault=Ann\r\n";
        const QString readOnly = env.root() + "/ro.txt";
        const QString unreadable = env.root() + "/wo.txt";
        writeAll(readOnly, content);
        writeAll(unreadable, content);
        ::chmod(QFile::encodeName(readOnly).constData(), 0444);
        ::chmod(QFile::encodeName(unreadable).constData(), 0200);

        // A failed write to a read-only file leaves its old value readable.
        EXPECT_FALSE(writeProfileString("user", "current", "Eve", readOnly));
        EXPECT_EQ(readProfileString("user", "current", "", 255, readOnly), "Bob");
        // Writing without reading first would replace the whole file with one key.
        EXPECT_FALSE(writeProfileString("user", "current", "Eve", unreadable));
        ::chmod(QFile::encodeName(unreadable).constData(), 0600);
        // The file can only be read again after its mode is restored, and its content is
        // untouched.
        EXPECT_EQ(readAll(unreadable), content);
    });
}

// Several values in one rewrite: every one lands, in order and beside the file's other lines, or
// the file stays exactly as it was.
TEST(PrivateProfile, SeveralValuesLandTogetherOrNotAtAll)
{
    kf::test::TestEnvironment env;
    // The content holds a leading comment, a spaced key to replace, a second key and another
    // section, so each case shows which lines survive.
    const QByteArray content = "; mine\r\n[settings]\r\nquestion = old \r\nextra=1\r\n[other]\r\nb=2\r\n";
    struct Case
    {
        const char *what;
        kf::platform::ProfileValues values;
        std::optional<QByteArray> after; // nullopt: refused, file unchanged
    };
    // Keys are written in the order given. An existing key is replaced in place, and new keys
    // follow the section's last key. A CR or LF in any key or value, first or later, refuses the
    // whole batch.
    const Case cases[] = {
        {"all written",
         {{"password", "p1"}, {"question", "Q"}, {"email", ""}},
         "; mine\r\n[settings]\r\nquestion=Q\r\nextra=1\r\npassword=p1\r\nemail=\r\n[other]\r\nb=2\r\n"},
        {"a later value holds LF",
         {{"password", "p1"}, {"question", "Q1\nQ2"}, {"email", "e"}},
         std::nullopt},
        {"the first value holds CR", {{"password", "p\r"}, {"question", "Q"}}, std::nullopt},
        {"a key holds a line break", {{"password", "p1"}, {"e\r\nmail", "e"}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = env.root() + "/settings.txt";
        // Each case starts from the same content, so one case's write cannot leak into the next.
        writeAll(file, content);
        // The call succeeds exactly when the case expects new content.
        EXPECT_EQ(writeProfileStrings("settings", c.values, file), c.after.has_value());
        // Refused cases compare against the original content through value_or.
        EXPECT_EQ(readAll(file), c.after.value_or(content));
    }
    // A new file holds the keys in the order given.
    const QString made = env.root() + "/new.txt";
    ASSERT_TRUE(
        writeProfileStrings("settings", {{"password", "p"}, {"question", "q"}, {"answer", "a"}}, made));
    EXPECT_EQ(readAll(made), "[settings]\r\npassword=p\r\nquestion=q\r\nanswer=a\r\n");
    EXPECT_EQ(modeOf(made), 0600u);
    // Nothing is made when one value is refused, the folder is missing or a folder stands in the
    // file's place; the reason says which.
    const QString refused = env.root() + "/refused.txt";
    const QString aFolder = env.root() + "/folder.txt";
    ASSERT_TRUE(QDir().mkdir(aFolder));
    const struct
    {
        QString file;
        kf::platform::ProfileValues values;
        // The VbError number that the failure is expected to report.
        int reason;
    } failures[] = {
        {refused, {{"password", "p"}, {"question", "\n"}}, 5},
        {env.root() + "/missing/settings.txt", {{"password", "p"}}, 76},
        {aFolder, {{"password", "p"}}, 75},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.file.toStdString());
        // writeProfileStrings fills this when it is given a pointer to it.
        kf::platform::VbError reason;
        EXPECT_FALSE(writeProfileStrings("settings", f.values, f.file, &reason));
        EXPECT_EQ(reason.number, f.reason);
    }
    // None of the three failures leaves a file or folder behind.
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/missing"));
    EXPECT_TRUE(QDir(aFolder).isEmpty());

    // A file that cannot be written, or whose folder takes no new file, keeps all of its values.
    kf::test::runAsOrdinaryUser(env, [&] {
        const QString readOnly = env.root() + "/ro.txt";
        const QString inLockedFolder = env.root() + "/locked/settings.txt";
        writeAll(readOnly, content);
        ::chmod(QFile::encodeName(readOnly).constData(), 0444);
        ASSERT_TRUE(QDir().mkdir(env.root() + "/locked"));
        // The file is written before the folder is made read-only, so the folder's mode is the
        // only thing that differs from a writable case.
        writeAll(inLockedFolder, content);
        ::chmod(QFile::encodeName(env.root() + "/locked").constData(), 0555);
        for (const QString &file : {readOnly, inLockedFolder}) {
            kf::platform::VbError reason;
            EXPECT_FALSE(
                writeProfileStrings("settings", {{"password", "p1"}, {"question", "Q"}}, file, &reason));
            // Both failures report the same box text, and both files keep every byte.
            EXPECT_EQ(reason.boxTail(), "Error #70: Permission denied");
            EXPECT_EQ(readAll(file), content);
        }
    });
}
