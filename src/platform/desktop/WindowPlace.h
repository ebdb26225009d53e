// Placing a window: centred on the screen, brought to the front
#pragma once

class QWidget;

namespace kf {

// Moves the window so that it stands in the middle of the primary screen's free area.
void centreOnScreen(QWidget *window);

// Shows the window and brings it to the front with the keyboard focus.
void bringToFront(QWidget *window);

} // namespace kf
