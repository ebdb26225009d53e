// Installs the Qt implementations of the platform seams (boxes, dialogs, clipboard, shell, printer)
#pragma once

namespace kf::platform {

// Called once by main() after the QApplication exists. Tests install recorders instead.
void installDesktopServices();

} // namespace kf::platform
