// Placing printed lines on pages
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

} // namespace
