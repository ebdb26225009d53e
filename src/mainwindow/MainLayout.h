// Layout of the main window: where the list, field boxes, Save button and icons go for a size
#pragma once

#include <QRect>

namespace kf {

// The smallest outer size of the main window, in twips.
inline constexpr int MainWindowMinWidth = 9270;
inline constexpr int MainWindowMinHeight = 7140;

// Rectangles in twips, in the window's client coordinates.
struct MainWindowLayout
{
    int width = 0, height = 0; // the outer size after the minimum is applied
    QRect lstResults;
    QRect txtDetails, txtFullName, txtPhone, txtAge, txtAddress, txtInterests;
    QRect txtExtra;
    QRect cmdSaveChanges;
    QRect Image8;
    int Line1EndX = 0; // Line1 runs from x 0 at y 675
    QRect Image1, Image2, Image3, Image4, Image5, Image6, Image7;
};

// The layout for a window of the given outer size in twips. The list starts lower in search mode,
// where the show-all button stands above it. The window never gets smaller than the minimum.
MainWindowLayout LayoutMainWindow(int widthTw, int heightTw, bool searchMode);

} // namespace kf
