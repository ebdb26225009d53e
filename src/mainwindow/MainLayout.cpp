// Layout of the main window for its size
#include "mainwindow/MainLayout.h"

namespace kf {

MainWindowLayout LayoutMainWindow(int widthTw, int heightTw, bool searchMode)
{
    MainWindowLayout layout;
    const int w = widthTw <= MainWindowMinWidth ? MainWindowMinWidth : widthTw;
    const int h = heightTw <= MainWindowMinHeight ? MainWindowMinHeight : heightTw;
    layout.width = w;
    layout.height = h;

    // The list keeps its left, top and width and follows the window's height.
    layout.lstResults = searchMode ? QRect(120, 1200, 2415, h - 2350) : QRect(120, 840, 2415, h - 2100);

    // The six field boxes, 360 twips apart, and the note box below them stretch to the right edge.
    QRect *const boxes[] = {&layout.txtDetails, &layout.txtFullName, &layout.txtPhone,
                            &layout.txtAge,     &layout.txtAddress,  &layout.txtInterests};
    int top = 840;
    for (QRect *box : boxes) {
        *box = QRect(3840, top, w - 4750, 330);
        top += 360;
    }
    layout.txtExtra = QRect(3840, 3000, w - 4050, h - 4700);

    layout.Image8 = QRect(0, 360, w, 330);
    layout.Line1EndX = w;
    layout.cmdSaveChanges = QRect(w - 1400, h - 1600, 1215, 375);

    // The icons beside the boxes: copy icons and the document launcher in the first column, the
    // generator and the web launcher in the second.
    const auto icon = [](int left, int top) { return QRect(left, top, 240, 240); };
    layout.Image1 = icon(w - 850, 1250);
    layout.Image2 = icon(w - 850, 1610);
    layout.Image4 = icon(w - 850, 1970);
    layout.Image3 = icon(w - 850, 2320);
    layout.Image7 = icon(w - 850, 2690);
    layout.Image6 = icon(w - 450, 1970);
    layout.Image5 = icon(w - 450, 2320);
    return layout;
}

MainWindowLayout LayoutMainWindowClient(int clientWidthTw, int clientHeightTw, bool searchMode)
{
    return LayoutMainWindow(clientWidthTw + MainWindowFrameWidth,
                            clientHeightTw + MainWindowStatusBarHeight + MainWindowFrameHeight, searchMode);
}

} // namespace kf
