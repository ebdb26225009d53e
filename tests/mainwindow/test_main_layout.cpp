// Main window layout: minimum size, list height by mode, what stretches and what moves
#include "mainwindow/MainLayout.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Sizes under 9270 x 7140 are raised to it, one axis at a time. At the minimum the list is at top
// 840 with height 5040 in list mode, and at top 1200 with height 4790 in search mode. Extra height
// goes to the list: at 8140, 1000 more, the height becomes 6040. Extra width leaves the list
// unchanged.
TEST(MainLayout, SizesAndPositionsFollowTheWindowAboveItsMinimum)
{
    struct Case
    {
        const char *name;
        int width, height;
        bool search;
        int laidWidth, laidHeight;
        int listTop, listHeight;
    };
    const Case cases[] = {
        {"minimum, list mode", 9270, 7140, false, 9270, 7140, 840, 5040},
        {"minimum, search mode", 9270, 7140, true, 9270, 7140, 1200, 4790},
        {"smaller springs back", 8000, 6000, false, 9270, 7140, 840, 5040},
        {"narrower only", 9269, 8140, true, 9270, 8140, 1200, 5790},
        {"lower only", 10270, 7139, false, 10270, 7140, 840, 5040},
        {"1000 wider", 10270, 7140, false, 10270, 7140, 840, 5040},
        {"1000 higher", 9270, 8140, false, 9270, 8140, 840, 6040},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MainWindowLayout l = LayoutMainWindow(c.width, c.height, c.search);
        const int w = l.width;
        const int h = l.height;
        EXPECT_EQ(w, c.laidWidth);
        EXPECT_EQ(h, c.laidHeight);
        EXPECT_EQ(l.lstResults, QRect(120, c.listTop, 2415, c.listHeight));

        // The six detail boxes are 330 high and 360 apart, at tops 840, 1200, 1560, 1920, 2280 and
        // 2640.
        int top = 840;
        for (const QRect &box :
             {l.txtDetails, l.txtFullName, l.txtPhone, l.txtAge, l.txtAddress, l.txtInterests}) {
            // Each box is w - 4750 wide: 9270 - 4750 = 4520 at the minimum.
            EXPECT_EQ(box, QRect(3840, top, w - 4750, 330));
            top += 360;
        }
        // The extra box is w - 4050 by h - 4700: 5220 x 2440 at the minimum. Save sits at (w -
        // 1400, h - 1600), which is (7870, 5540) there.
        EXPECT_EQ(l.txtExtra, QRect(3840, 3000, w - 4050, h - 4700));
        EXPECT_EQ(l.Image8, QRect(0, 360, w, 330));
        EXPECT_EQ(l.Line1EndX, w);
        EXPECT_EQ(l.cmdSaveChanges, QRect(w - 1400, h - 1600, 1215, 375));
    }
}

// The window at its opening size, with the numbers worked out by hand.
TEST(MainLayout, OpeningSizeGivesTheDesignedPlaces)
{
    const MainWindowLayout list = LayoutMainWindow(MainWindowMinWidth, MainWindowMinHeight, false);
    // The list bottom is 840 + 5040 = 5880 in list mode and 1200 + 4790 = 5990 in search mode.
    EXPECT_EQ(list.lstResults.top() + list.lstResults.height(), 5880);
    const MainWindowLayout search = LayoutMainWindow(MainWindowMinWidth, MainWindowMinHeight, true);
    EXPECT_EQ(search.lstResults.top() + search.lstResults.height(), 5990);

    EXPECT_EQ(list.txtAge.width(), 4520);
    EXPECT_EQ(list.txtExtra.size(), QSize(5220, 2440));
    EXPECT_EQ(list.cmdSaveChanges.topLeft(), QPoint(7870, 5540));

    struct Icon
    {
        const char *name;
        QRect rect;
        QPoint topLeft;
    };
    const Icon icons[] = {
        {"Image1 (user name)", list.Image1, {8420, 1250}},
        {"Image2 (long password)", list.Image2, {8420, 1610}},
        {"Image4 (password)", list.Image4, {8420, 1970}},
        {"Image3 (web address)", list.Image3, {8420, 2320}},
        {"Image7 (document)", list.Image7, {8420, 2690}},
        {"Image6 (generator)", list.Image6, {8820, 1970}},
        {"Image5 (open web address)", list.Image5, {8820, 2320}},
    };
    for (const Icon &icon : icons) {
        SCOPED_TRACE(icon.name);
        // Every icon is 240 x 240 at its listed top-left corner.
        EXPECT_EQ(icon.rect, QRect(icon.topLeft, QSize(240, 240)));
    }
}

// The client area with the classic frame and status bar around it is the outer size.
TEST(MainLayout, ClientAreaOfTheMinimumSizeGivesTheMinimumLayout)
{
    EXPECT_EQ(MainWindowMinClientWidth, 9150);
    EXPECT_EQ(MainWindowMinClientHeight, 6075);
    // A client size of 9150 x 6075 lays out as the outer size 9270 x 7140, which is 120 wider and
    // 1065 higher. The same offsets turn 10380 x 7185 into 10500 x 8250.
    const MainWindowLayout fromClient = LayoutMainWindowClient(9150, 6075, false);
    const MainWindowLayout outer = LayoutMainWindow(9270, 7140, false);
    EXPECT_EQ(fromClient.width, 9270);
    EXPECT_EQ(fromClient.height, 7140);
    EXPECT_EQ(fromClient.cmdSaveChanges, outer.cmdSaveChanges);
    EXPECT_EQ(LayoutMainWindowClient(10380, 7185, true).lstResults,
              LayoutMainWindow(10500, 8250, true).lstResults);
    // Everything stays inside the client area above the status bar, with a margin.
    for (const QRect &r : {fromClient.lstResults, fromClient.txtExtra, fromClient.cmdSaveChanges,
                           fromClient.Image5, fromClient.txtDetails}) {
        // QRect::right and bottom are inclusive, so 1 is added to get each edge. The edge must
        // stay at least 60 inside the client area.
        EXPECT_LE(r.right() + 1, 9150 - 60);
        EXPECT_LE(r.bottom() + 1, 6075 - 60);
    }
}

// Widening by 1000 widens the detail and extra boxes by 1000 and shifts Save and all seven icons
// right by 1000. The list stays where it is.
TEST(MainLayout, WideningMovesSaveAndIconsButNotTheList)
{
    const MainWindowLayout narrow = LayoutMainWindow(9270, 7140, false);
    const MainWindowLayout wide = LayoutMainWindow(10270, 7140, false);
    EXPECT_EQ(wide.lstResults, narrow.lstResults);
    EXPECT_EQ(wide.txtFullName.width(), narrow.txtFullName.width() + 1000);
    EXPECT_EQ(wide.txtExtra.width(), narrow.txtExtra.width() + 1000);
    EXPECT_EQ(wide.cmdSaveChanges, narrow.cmdSaveChanges.translated(1000, 0));
    for (const auto member : {&MainWindowLayout::Image1, &MainWindowLayout::Image2, &MainWindowLayout::Image3,
                              &MainWindowLayout::Image4, &MainWindowLayout::Image5, &MainWindowLayout::Image6,
                              &MainWindowLayout::Image7})
        EXPECT_EQ(wide.*member, (narrow.*member).translated(1000, 0));
}

} // namespace
} // namespace kf
