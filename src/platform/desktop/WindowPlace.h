// Placing a window: centred on the screen, above the program's topmost window
#pragma once

class QWidget;

namespace kf {

// Moves the window so that it stands in the middle of the primary screen's free area.
void centreOnScreen(QWidget *window);

// The window a new box or dialog belongs to, so that it opens above it: the open modal window,
// else the window of the program that was last active and is still shown (a box that has just
// closed leaves no active window behind), else the main window. nullptr when the program shows
// no window.
QWidget *topmostWindow();

// Starts recording the order in which the program's windows become active; topmostWindow()
// uses it. Called once, after the QApplication exists.
void trackActiveWindows();

// From then on, a modal window or box that closes makes the window that owns it the active one
// again, when that is still shown. Called once, after the QApplication exists.
void activateOwnersOfClosingModals();

// Undoes the two above: no more recording (the order recorded so far is forgotten), and closing
// modal windows activate nothing.
void stopWindowActivationCare();

} // namespace kf
