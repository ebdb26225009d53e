// Putting a window into the always-on-top band of the desktop or taking it out
#pragma once

class QWidget;

namespace kf {

// Sets or clears the window's stay-on-top state and shows it, without activating it.
void SetFormOnTop(QWidget *window, bool onTop);

} // namespace kf
