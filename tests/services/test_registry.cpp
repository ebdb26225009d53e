// Tests of the registry settings and the per-user registry store
#include "platform/CodePage.h"
#include "platform/RegistryStore.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kf;
using namespace kf::platform;

namespace {

// The program's settings key under the current user, spelled with backslashes as the raw helpers
// open and write it.
const QString ProgramKey = QStringLiteral("SOFTWARE\\Orv Studios\\Keyfold 2008\\Settings");

// Permission bits including setuid, setgid and sticky, or 0 when stat fails. A missing file
// therefore fails a mode check rather than passing it.
mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Stores raw bytes of any type under the program's key, as another program could.
void storeRaw(const QString &name, quint32 type, const QByteArray &bytes)
{
    // regCreateKey makes the key when it is absent, so storing works in a fresh environment.
    RegistryKey key;
    ASSERT_EQ(regCreateKey(RegistryRoot::CurrentUser, ProgramKey, key), RegSuccess);
    ASSERT_EQ(regSetValue(key, name, type, bytes), RegSuccess);
}

RegistryData storedRaw(const QString &name)
{
    RegistryKey key;
    RegistryData data;
    // Return codes are ignored. With no key or no value, the data stays default-constructed, which
    // the tests see as type REG_NONE and empty bytes.
    regOpenKey(RegistryRoot::CurrentUser, ProgramKey, key);
    regQueryValue(key, name, data);
    return data;
}

bool programKeyExists()
{
    RegistryKey key;
    // Only RegSuccess counts as present; any other status means the key is absent.
    return regOpenKey(RegistryRoot::CurrentUser, ProgramKey, key) == RegSuccess;
}

} // namespace

TEST(Registry, JoinRegistryPathSkipsEmptyPartsAndShrinksBackslashes)
{
    struct Case
    {
        const char *base, *part1, *part2, *expected;
    };
    // Empty parts are dropped, and a run of backslashes at a join or inside a part collapses to
    // one. Each forward slash becomes a backslash on its own, so "A//B" keeps two backslashes.
    const Case cases[] = {
        {"SOFTWARE\\Orv Studios", "Keyfold 2008", "Settings",
         "SOFTWARE\\Orv Studios\\Keyfold 2008\\Settings"},
        {"", "Settings", "", "Settings"},
        {"", "", "", ""},
        {"A\\", "\\B", "C\\\\\\D", "A\\B\\C\\D"},
        {"A/B", "", "", "A\\B"},
        {"A//B", "", "", "A\\\\B"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JoinRegistryPath(c.base, c.part1, c.part2), c.expected) << c.base << "|" << c.part1;
}

TEST(Registry, SetValueCreatesPrivateStoreUnderConfigFolderAndReadsBack)
{
    test::TestEnvironment env;
    // Even in portable mode the store stays under the user's config folder, not with the program
    // data.
    PortableMode = true; // the registry does not move with the data
    // The store starts empty, so the key must not exist before the first write.
    EXPECT_FALSE(programKeyExists());
    EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "curLang", "English"));

    const QString store = env.configHome() + "/Orv Studios/Keyfold 2008/registry.ini";
    EXPECT_EQ(registryStorePath(), store);
    // The store file is readable and writable only by its owner, and its folder is private as
    // well.
    EXPECT_EQ(modeOf(store), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(store).absolutePath()), 0700u);
    const RegistryData raw = storedRaw("curLang");
    EXPECT_EQ(raw.type, REG_SZ);
    // Text is stored with its terminating NUL: seven letters plus one gives eight bytes.
    EXPECT_EQ(raw.bytes, QByteArray("English\0", 8));

    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "curLang"), RegistryValue(QString("English")));
    // Key and value names are case-insensitive; a rewrite replaces the value.
    EXPECT_TRUE(SetRegistryValue("KEYFOLD 2008", "settings", "CURLANG", "Polish", RegistryRoot::CurrentUser,
                                 "software\\orv studios"));
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "curLang"), RegistryValue(QString("Polish")));
    // A name that was never stored returns the given default.
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "SP1", "none"), RegistryValue(QString("none")));
    // The keys above the program's key exist too.
    RegistryKey key;
    // Creating the key also made every parent key, found here despite a different case. A mere
    // prefix of a key name is not a key.
    EXPECT_EQ(regOpenKey(RegistryRoot::CurrentUser, "Software\\Orv Studios", key), RegSuccess);
    EXPECT_EQ(regOpenKey(RegistryRoot::CurrentUser, "Software\\Orv", key), RegFileNotFound);
}

TEST(Registry, GetValueByStoredTypeAndContents)
{
    struct Case
    {
        const char *label;
        quint32 type;
        QByteArray bytes;
        RegistryValue expected;
    };
    const QString dflt = "default";
    // Empty or all-blank text, multi-string data, and DWORD data of the wrong length all give the
    // default. Text with content keeps its blanks. Big-endian data is read low byte first, as
    // stored. Binary data comes back as upper-case hex pairs joined by spaces, and empty binary
    // data gives the default.
    const Case cases[] = {
        {"empty text", REG_SZ, QByteArray("\0", 1), dflt},
        {"blank text", REG_SZ, QByteArray("   \0", 4), dflt},
        {"text with blanks", REG_SZ, QByteArray(" English \0", 10), QString(" English ")},
        {"expand text", REG_EXPAND_SZ, QByteArray("%HOME%\0", 7), QString("%HOME%")},
        {"multi text", REG_MULTI_SZ, QByteArray("English\0\0", 9), dflt},
        {"dword 1", REG_DWORD, QByteArray("\x01\0\0\0", 4), qint32(1)},
        {"dword 0", REG_DWORD, QByteArray(4, '\0'), qint32(0)},
        {"dword -2", REG_DWORD, QByteArray("\xfe\xff\xff\xff", 4), qint32(-2)},
        {"big-endian bytes as stored", REG_DWORD_BIG_ENDIAN, QByteArray("\x01\0\0\0", 4), qint32(1)},
        {"dword too long", REG_DWORD, QByteArray(8, '\x01'), dflt},
        {"binary", REG_BINARY, QByteArray("\x45\x6e", 2), QString("45 6E")},
        {"empty binary", REG_BINARY, QByteArray(), dflt},
    };
    for (const Case &c : cases) {
        // Each case gets its own environment, so an earlier case's value cannot leak into the
        // next.
        test::TestEnvironment env;
        storeRaw("value", c.type, c.bytes);
        EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "value", dflt), c.expected) << c.label;
    }
    // With nothing stored, not even the key exists, and the default still comes back.
    test::TestEnvironment env;
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "value", dflt), RegistryValue(dflt)) << "missing key";
}

TEST(Registry, QueryValueReportsStatusAndType)
{
    test::TestEnvironment env;
    storeRaw("multi", REG_MULTI_SZ, QByteArray("a\0\0", 3));
    storeRaw("long", REG_DWORD, QByteArray(8, '\0'));
    RegistryKey key;
    ASSERT_EQ(regOpenKey(RegistryRoot::CurrentUser, ProgramKey, key), RegSuccess);
    // Starts non-empty so the test can see QueryValue overwrite it on each outcome.
    RegistryValue value = qint32(5);
    quint32 type = 0;

    // A missing name resets the value to an empty string and reports file-not-found.
    EXPECT_EQ(QueryValue(key, "missing", value, type), RegFileNotFound);
    EXPECT_EQ(value, RegistryValue(QString()));
    // A multi-string reports its type, but the call returns -1 and leaves an empty string.
    EXPECT_EQ(QueryValue(key, "multi", value, type), -1);
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_EQ(value, RegistryValue(QString()));
    // Eight bytes for a DWORD report more-data and leave no value at all (monostate), rather than
    // an empty string.
    EXPECT_EQ(QueryValue(key, "long", value, type), RegMoreData);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value));

    // A default-constructed key was never opened, so both reading and writing through it report an
    // invalid handle.
    RegistryKey closed;
    EXPECT_EQ(QueryValue(closed, "multi", value, type), RegInvalidHandle);
    EXPECT_EQ(SetTypedValue(closed, "x", REG_SZ, "a"), RegInvalidHandle);
}

TEST(Registry, SetValueWritesByType)
{
    test::TestEnvironment env;
    // DWORD text is trimmed and then parsed: " 123 " stores 7B 00 00 00, which is 123 with the low
    // byte first.
    EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "n", " 123 ", RegistryRoot::CurrentUser, RegistryBase,
                                 REG_DWORD));
    EXPECT_EQ(storedRaw("n").bytes, QByteArray("\x7b\0\0\0", 4));
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "n"), RegistryValue(qint32(123)));

    struct Case
    {
        const char *text;
        QByteArray bytes;
    };
    // Numbers round to the nearest integer, with halves going to the even one: 2.5 gives 2 and 3.5
    // gives 4. "&H" marks hex, and "&HFFFF" fills all four bytes, which is -1. "1e3" is 1000,
    // stored E8 03. The big-endian type is still written low byte first.
    const Case numbers[] = {
        {"-2", QByteArray("\xfe\xff\xff\xff", 4)},     {"2.5", QByteArray("\x02\0\0\0", 4)},
        {"3.5", QByteArray("\x04\0\0\0", 4)},          {"&H10", QByteArray("\x10\0\0\0", 4)},
        {"&HFFFF", QByteArray("\xff\xff\xff\xff", 4)}, {"1e3", QByteArray("\xe8\x03\0\0", 4)},
    };
    for (const Case &c : numbers) {
        EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "b", c.text, RegistryRoot::CurrentUser,
                                     RegistryBase, REG_DWORD_BIG_ENDIAN));
        EXPECT_EQ(storedRaw("b").bytes, c.bytes) << c.text;
        EXPECT_EQ(storedRaw("b").type, REG_DWORD_BIG_ENDIAN);
    }

    // Letters, empty text, trailing junk and a number too large for 32 bits are all refused.
    for (const char *notANumber : {"abc", "", "12x", "99999999999"}) {
        EXPECT_FALSE(SetRegistryValue(AppTitle, "Settings", "n", notANumber, RegistryRoot::CurrentUser,
                                      RegistryBase, REG_DWORD))
            << notANumber;
    }
    // A refused write leaves the earlier 123 in place.
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "n"), RegistryValue(qint32(123)));

    EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "e", "x", RegistryRoot::CurrentUser, RegistryBase,
                                 REG_EXPAND_SZ));
    EXPECT_EQ(storedRaw("e").type, REG_EXPAND_SZ);
    // Expandable text is stored like plain text, with its NUL, and keeps its own type.
    EXPECT_EQ(storedRaw("e").bytes, QByteArray("x\0", 2));
}

TEST(Registry, BinaryOrUnknownTypeOnlyCreatesTheKey)
{
    // For binary or multi-string types the call reports success and the key exists, but no value
    // is written, so reading it back finds REG_NONE.
    for (quint32 type : {REG_BINARY, REG_MULTI_SZ}) {
        test::TestEnvironment env;
        EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "bin", "45 6E", RegistryRoot::CurrentUser,
                                     RegistryBase, type));
        EXPECT_TRUE(programKeyExists());
        EXPECT_EQ(storedRaw("bin").type, REG_NONE);
    }
    // A non-number DWORD also leaves the key created but no value.
    test::TestEnvironment env;
    // The refusal is reported, yet the key exists afterwards anyway.
    EXPECT_FALSE(SetRegistryValue(AppTitle, "Settings", "n", "abc", RegistryRoot::CurrentUser, RegistryBase,
                                  REG_DWORD));
    EXPECT_TRUE(programKeyExists());
}

TEST(Registry, TextsAndNamesCrossTheStoreInTheCodePage)
{
    test::TestEnvironment env;
    // The expected bytes are Windows-1250; the process setting comes back afterwards.
    struct CodePage1250
    {
        // Captures the active code page before the constructor body changes it. The destructor
        // restores it even when a check fails.
        int saved = activeCodePage();
        CodePage1250() { setCodePageForTests(1250); }
        ~CodePage1250() { setCodePageForTests(saved); }
    } codePage;
    // Both the value name and the text are converted to the code page, and letters it lacks become
    // '?'. So the stored name is the question-mark form, and reading back gives question marks
    // instead of the Cyrillic letters.
    EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", QStringLiteral("ключ \"x\"\\"),
                                 QStringLiteral("Zażółć ключ")));
    // Twelve bytes: "Za", four one-byte letters, a space, four question marks and the NUL.
    EXPECT_EQ(storedRaw(QStringLiteral("???? \"x\"\\")).bytes, QByteArray("Za\xbf\xf3\xb3\xe6 ????\0", 12));
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", QStringLiteral("ключ \"x\"\\")),
              RegistryValue(QStringLiteral("Zażółć ????")));
    // A name holding CR LF does not break the line-based store file and still reads back.
    EXPECT_TRUE(SetRegistryValue(AppTitle, "Settings", "two\r\nlines", "v"));
    EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "two\r\nlines"), RegistryValue(QString("v")));
}

TEST(Registry, UnreadableStoreIsNeverReplaced)
{
    test::TestEnvironment env;
    // Runs as an ordinary user so the write-only mode really blocks reading.
    test::runAsOrdinaryUser(env, [&] {
        ASSERT_TRUE(SetRegistryValue(AppTitle, "Settings", "curLang", "Deutsch"));
        const QByteArray before = test::readAll(registryStorePath());
        ::chmod(QFile::encodeName(registryStorePath()).constData(), 0200);
        // With the store unreadable, the write must not rewrite the file, and the read returns an
        // empty string.
        SetRegistryValue(AppTitle, "Settings", "SP1", "1");
        EXPECT_EQ(GetRegistryValue(AppTitle, "Settings", "curLang"), RegistryValue(QString()));
        ::chmod(QFile::encodeName(registryStorePath()).constData(), 0600);
        // Once read access is back, the file is byte-for-byte what it was.
        EXPECT_EQ(test::readAll(registryStorePath()), before);
    });
}

// A store written by hand: keys and names match without regard to case, a key met again goes
// on where it was, and of two values with one name the first counts.
TEST(Registry, StoreFileKeysAndNamesMatchWithoutRegardToCase)
{
    test::TestEnvironment env;
    // The first write creates the store's folder, so writeAll below can replace the file.
    ASSERT_TRUE(SetRegistryValue(AppTitle, "Settings", "curLang", "English")); // makes the folder
    test::writeAll(registryStorePath(), "[software\\a]\r\n"
                                        "\"Name\"=hex(1):31,00\r\n"
                                        "\"NAME\"=hex(1):32,00\r\n"
                                        "not a value line\r\n"
                                        "[SOFTWARE\\B]\r\n"
                                        "\"other\"=hex(1):33,00\r\n"
                                        "[Software\\A]\r\n"
                                        "\"late\"=hex(1):34,00\r\n");
    // Expectations from the file above: the first "Name" wins over "NAME", the later
    // "[Software\\A]" section adds "late" to the first one, and the stray line is skipped.
    const struct
    {
        const char *key, *name, *bytes;
    } cases[] = {
        {"SOFTWARE\\A", "name", "1"},
        {"software\\a", "LATE", "4"},
        {"Software\\b", "Other", "3"},
    };
    for (const auto &c : cases) {
        RegistryKey key;
        ASSERT_EQ(regOpenKey(RegistryRoot::CurrentUser, c.key, key), RegSuccess) << c.key;
        RegistryData data;
        EXPECT_EQ(regQueryValue(key, c.name, data), RegSuccess) << c.name;
        EXPECT_EQ(data.bytes, QByteArray(c.bytes, 1) + '\0') << c.name;
    }
    RegistryKey key;
    ASSERT_EQ(regOpenKey(RegistryRoot::CurrentUser, "SOFTWARE\\a", key), RegSuccess);
    // Writing through any case of a name keeps the first spelling and replaces its data. The whole
    // file is then rewritten: the repeated section is merged into the first one, the stray line
    // and the duplicate are gone, and a blank line separates sections.
    ASSERT_EQ(regSetValue(key, "nAmE", REG_SZ, QByteArray("5\0", 2)), RegSuccess);
    EXPECT_EQ(test::readAll(registryStorePath()), "[software\\a]\r\n"
                                                  "\"Name\"=hex(1):35,00\r\n"
                                                  "\"late\"=hex(1):34,00\r\n"
                                                  "\r\n"
                                                  "[SOFTWARE\\B]\r\n"
                                                  "\"other\"=hex(1):33,00\r\n");
}

// A value line counts only when its data is bytes of two hex digits each, separated by commas;
// any other line is skipped like a line that is not a value at all.
TEST(Registry, StoreFileValueLinesNeedTwoHexDigitsPerByte)
{
    test::TestEnvironment env;
    ASSERT_TRUE(SetRegistryValue(AppTitle, "Settings", "curLang", "English")); // makes the folder
    struct Case
    {
        const char *data;
        bool read;
        QByteArray bytes;
    };
    // Empty data reads as zero bytes, and hex digits of either case are accepted. A stray comma, a
    // blank, a single digit, a missing comma or a non-hex character rejects the line.
    const Case cases[] = {
        {"01,02,03,04", true, QByteArray("\x01\x02\x03\x04", 4)},
        {"", true, QByteArray()},
        {"ff", true, QByteArray("\xff", 1)},
        {"aB,Cd", true, QByteArray("\xab\xcd", 2)},
        {"01,02,03,0x", false, {}},
        {"0x,01", false, {}},
        {"01,02,03,4", false, {}},
        {"1,02", false, {}},
        {"010203", false, {}},
        {"01,,02", false, {}},
        {"01,02,", false, {}},
        {",01", false, {}},
        {"01 02", false, {}},
        {"01, 02", false, {}},
        {"01,02 ", false, {}},
        {"g1", false, {}},
        {"0", false, {}},
        {",", false, {}},
        {"-1", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        // Each case writes a DWORD value V followed by a text value W in the program's key.
        test::writeAll(registryStorePath(), "[" + ProgramKey.toLatin1() + "]\r\n\"V\"=hex(4):" +
                                                QByteArray(c.data) + "\r\n\"W\"=hex(1):57,00\r\n");
        RegistryKey key;
        ASSERT_EQ(regOpenKey(RegistryRoot::CurrentUser, ProgramKey, key), RegSuccess);
        RegistryData data;
        // A rejected line reads as missing: file-not-found, type REG_NONE and no bytes.
        EXPECT_EQ(regQueryValue(key, "V", data), c.read ? RegSuccess : RegFileNotFound);
        EXPECT_EQ(data.type, c.read ? REG_DWORD : REG_NONE);
        EXPECT_EQ(data.bytes, c.bytes);
        // The lines after a skipped one still count.
        EXPECT_EQ(storedRaw("W").bytes, QByteArray("W\0", 2));
    }
}
