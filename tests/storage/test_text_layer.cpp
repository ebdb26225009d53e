// Entry-file text layer: CR LF lines, headers, key lines, escaping of values
#include "TestEnvironment.h"
#include "storage/modIni.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out << QString::fromLatin1(s);
    return out;
}

TEST(TextLayer, FileSplitsOnlyAtCrLf)
{
    kf::test::TestEnvironment env;
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"", list({"", ""})},
        {"a\r\nb", list({"", "a", "b"})},
        {"a\r\nb\r\n", list({"", "a", "b", ""})},
        {"a\nb\rc\n\r", list({"", "a\nb\rc\n\r"})},
        {"\r\n\r\n", list({"", "", "", ""})},
        {"\xa5=\xb9", {QString(), QStringLiteral("Ą=ą")}}, // code-page bytes
    };
    const QString path = env.root() + "/lines.dat";
    for (const Case &c : cases) {
        kf::test::writeAll(path, c.bytes);
        QStringList lines;
        EXPECT_EQ(kf::LoadFileLines(lines, path), 1);
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }

    QStringList untouched = list({"", "keep"});
    EXPECT_EQ(kf::LoadFileLines(untouched, env.root() + "/missing.dat"), 0);
    EXPECT_EQ(kf::LoadFileLines(untouched, QString()), 0);
    EXPECT_EQ(kf::LoadFileLines(untouched, env.root()), 0); // a folder is no file
    EXPECT_EQ(untouched, list({"", "keep"}));
}

TEST(TextLayer, SectionNamesAndKeyLines)
{
    const QStringList lines = kf::SplitFileLines(u"before=1\r\n"
                                                 u"[]\r\n"
                                                 u"a=1\r\n"
                                                 u"[First]\r\n"
                                                 u"x=1\r\n"
                                                 u";c=2\r\n"
                                                 u"no equals\r\n"
                                                 u"\r\n"
                                                 u"y=a=b\r\n"
                                                 u"[\r\n"
                                                 u"lost=1\r\n"
                                                 u"[Second]\r\n"
                                                 u"k=\r\n"
                                                 u"[First]\r\n"
                                                 u"w=2\r\n"
                                                 u"[Broken\r\n"
                                                 u"q=3\r\n"
                                                 u"[[a]]\r\n"
                                                 u"z=9");
    QStringList names;
    EXPECT_EQ(kf::GetSectionNames(names, lines), 1);
    EXPECT_EQ(names, list({"", "", "First", "Second", "First", "[a]"}));

    const std::pair<const char *, QStringList> cases[] = {
        {"", list({"", "a=1"})},
        {"First", list({"", "x=1", "y=a=b"})}, // stops at "[", never reaches the second [First]
        {"Second", list({"", "k="})},
        {"[a]", list({"", "z=9"})},
        {"first", list({""})},
        {"Broken", list({""})},
        {"Missing", list({""})},
    };
    for (const auto &[section, expected] : cases) {
        QStringList keyLines = list({"", "stale"});
        kf::GetSectionLines(keyLines, QString::fromLatin1(section), lines);
        EXPECT_EQ(keyLines, expected) << section;
    }
}

TEST(TextLayer, FindLineIndexSearchesFromStart)
{
    const QStringList lines = list({"", "a", "b", "a", "B"});
    struct Case
    {
        const char *text;
        qsizetype start, found, startAfter;
    };
    const Case cases[] = {
        {"a", 0, 1, 0}, {"a", 2, 3, 2}, {"a", 4, 0, 4}, {"b", -5, 2, 0},
        {"B", 0, 4, 0}, {"c", 0, 0, 0}, {"a", 9, 0, 9}, {"", 0, 0, 0}, // index 0 never counts as found
    };
    for (const Case &c : cases) {
        qsizetype start = c.start;
        EXPECT_EQ(kf::FindLineIndex(QString::fromLatin1(c.text), lines, start), c.found) << c.text << c.start;
        EXPECT_EQ(start, c.startAfter);
    }
}

TEST(Escaping, EscapesAndRoundTrips)
{
    const std::pair<QString, QString> cases[] = {
        {"", ""},      {"a=b", "a&1b"}, {"  two", "&6 two"},        {";x;", "&7x;"},    {" ;x", "&6;x"},
        {"&x", "&0x"}, {"&6", "&06"},   {"[k]\r\nv", "&2k&3&4&5v"}, {"a b;c", "a b;c"}, {"\r", "&4"},
    };
    for (const auto &[text, escaped] : cases) {
        EXPECT_EQ(kf::EscapeValue(text), escaped) << text.toStdString();
        EXPECT_EQ(kf::UnescapeValue(escaped), text) << escaped.toStdString();
        EXPECT_EQ(kf::EscapeValueBytes(text.toLatin1()), escaped.toLatin1());
        EXPECT_EQ(kf::UnescapeValueBytes(escaped.toLatin1()), text.toLatin1());
    }
}

TEST(Escaping, UnescapeDecodesPairsAnywhereAndLeavesOtherAmpersands)
{
    const std::pair<QString, QString> cases[] = {
        {"&9", "&9"},  {"a&", "a&"},   {"&06", "&6"},  {"x&6y&7", "x y;"},
        {"&&0", "&&"}, {"&0&1", "&="}, {"&a&", "&a&"}, {"&4&5", "\r\n"},
    };
    for (const auto &[text, decoded] : cases)
        EXPECT_EQ(kf::UnescapeValue(text), decoded) << text.toStdString();
}

TEST(Escaping, RandomTextsOfSpecialCharactersRoundTrip)
{
    const char16_t alphabet[] = u"&=[]\r\n ;06a\u0105";
    QRandomGenerator rng(7);
    for (int n = 0; n < 2000; ++n) {
        QString text;
        const int length = rng.bounded(12);
        for (int i = 0; i < length; ++i)
            text += QChar(alphabet[rng.bounded(int(std::size(alphabet)) - 1)]);
        const QString escaped = kf::EscapeValue(text);
        EXPECT_EQ(kf::UnescapeValue(escaped), text);
        EXPECT_FALSE(escaped.contains(u'\r') || escaped.contains(u'\n') || escaped.contains(u'='));
        EXPECT_FALSE(escaped.startsWith(u' ') || escaped.startsWith(u';') || escaped.startsWith(u'['));
    }
}

} // namespace
