// Placing a window: centred on the screen
#pragma once

class QWidget;

namespace kf {

// Moves the window so that it stands in the middle of the primary screen's free area.
void centreOnScreen(QWidget *window);

} // namespace kf
