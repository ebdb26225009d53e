// Breaking printed lines at the page's width and placing them on pages
#include "platform/Printer.h"

#include <gtest/gtest.h>

namespace {

using namespace kf::platform;

TEST(PrintLayout, LinesGoDownThePageAndOneThatWouldPassTheBottomStartsTheNext)
{
    using P = LinePlace;
    const struct
    {
        std::vector<int> heights;
        int pageHeight;
        std::vector<P> places;
    } cases[] = {
        {{}, 100, {}},
        {{10, 10, 10}, 100, {{0, 0}, {0, 10}, {0, 20}}},
        {{40, 40, 20, 1}, 100, {{0, 0}, {0, 40}, {0, 80}, {1, 0}}}, // exactly full, then a new page
        {{40, 40, 30}, 100, {{0, 0}, {0, 40}, {1, 0}}},
        {{150, 10}, 100, {{0, 0}, {1, 0}}}, // taller than a page: a page of its own
    };
    for (const auto &c : cases) {
        const std::vector<P> got = placeLines(c.heights, c.pageHeight);
        ASSERT_EQ(got.size(), c.places.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].page, c.places[i].page) << i;
            EXPECT_EQ(got[i].top, c.places[i].top) << i;
        }
    }
}

// Every character one unit wide, "W" two: the width of a text is easy to follow.
int unitWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += c == u'W' ? 2 : 1;
    return width;
}

TEST(PrintLayout, WideLineBreaksAfterItsLastBlankThatFitsElseAtTheWidth)
{
    const struct
    {
        QString line;
        int width;
        QStringList pieces;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly10!", 10, {"exactly10!"}},
        {"one two three four", 10, {"one two ", "three four"}},
        {"one two three", 7, {"one two ", "three"}},   // the blank after "two" may pass the edge
        {"abc  def ghi", 6, {"abc  ", "def ", "ghi"}}, // a run of blanks stays with the piece before
        {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghij", "klmnopqrst", "uvwxy"}}, // no blank: the width
        {"ab cdefghijklm", 10, {"ab ", "cdefghijkl", "m"}},
        {"   indented words", 6, {"   ind", "ented ", "words"}}, // leading blanks are no break
        {"trailing    ", 8, {"trailing    "}},
        {"WWWWWW", 5, {"WW", "WW", "WW"}},
        {"W", 1, {"W"}}, // wider than the page: a piece of its own
        {QString::fromUtf8("ab\U0001F511cd"), 3, {"ab", QString::fromUtf8("\U0001F511c"), "d"}},
        {QString::fromUtf8("\U0001F511"), 1, {QString::fromUtf8("\U0001F511")}},
        {"1) Title: " + QString(30, u'x') + "  User: jan  Password: pw  ",
         20,
         {"1) Title: ", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxx  User: ", "jan  Password: pw  "}},
    };
    for (const auto &c : cases) {
        const QStringList got = breakLine(c.line, c.width, unitWidth);
        EXPECT_EQ(got, c.pieces) << c.line.toStdString() << " / " << got.join(u'|').toStdString();
        EXPECT_EQ(got.join(QString()), c.line) << "nothing lost or doubled";
    }
}

// A long line is measured about as far as it is printed, never again from each piece to its end:
// the characters measured grow with the line's length, not with its square.
TEST(PrintLayout, BreakingMeasuresALongLineAboutAsFarAsItPrints)
{
    QString words;
    while (words.size() < 100000)
        words += QStringLiteral("Entry %1 user%1 ").arg(words.size());
    for (const QString &line : {QString(100000, u'x'), words}) {
        qsizetype measured = 0;
        const auto countingWidth = [&measured](const QString &text) {
            measured += text.size();
            return unitWidth(text);
        };
        const QStringList pieces = breakLine(line, 80, countingWidth);
        EXPECT_EQ(pieces.join(QString()), line);
        EXPECT_GE(pieces.size(), line.size() / 80);
        EXPECT_LT(measured, 20 * line.size()) << "measured " << measured << " characters";
    }
}

} // namespace
