// Connects the main window's tool commands to the windows that serve them
#pragma once

namespace kf {

// Installs the opener that turns each tool-window request into its window.
void installToolWindows();

} // namespace kf
