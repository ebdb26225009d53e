// Installs the Qt implementations of the platform seams (boxes, dialogs, clipboard, shell, printer)
#pragma once

namespace kf::platform {

// Called once by main() after the QApplication exists. Tests install recorders instead.
void installDesktopServices();

// Puts the fallback back into every seam installDesktopServices() filled: for tests that used
// the real services, so that no later test meets a real dialog.
void removeDesktopServices();

} // namespace kf::platform
