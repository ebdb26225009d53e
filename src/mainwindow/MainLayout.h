// Layout of the main window: where the list, field boxes, Save button and icons go for a size
#pragma once

#include <QRect>

namespace kf {

// The smallest outer size of the main window, in twips.
inline constexpr int MainWindowMinWidth = 9270;
inline constexpr int MainWindowMinHeight = 7140;

// The classic frame around the client area, in twips: the sizing border on either side (4 px
// each), and above and below the client area the borders, the caption and the menu bar
// (4 + 19 + 19 + 4 px). The status bar (375) is part of the client area.
inline constexpr int MainWindowFrameWidth = 120;
inline constexpr int MainWindowFrameHeight = 690;
inline constexpr int MainWindowStatusBarHeight = 375;
// The client area above the status bar at the minimum outer size: the size the window opens at.
inline constexpr int MainWindowMinClientWidth = MainWindowMinWidth - MainWindowFrameWidth;
inline constexpr int MainWindowMinClientHeight =
    MainWindowMinHeight - MainWindowFrameHeight - MainWindowStatusBarHeight;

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

// The layout for a client area (above the status bar) of the given size in twips: the outer size
// is the client area with the classic frame and the status bar around it, so the same client
// area always gives the same places, whatever frame the desktop draws and whether it has drawn it.
MainWindowLayout LayoutMainWindowClient(int clientWidthTw, int clientHeightTw, bool searchMode);

} // namespace kf
