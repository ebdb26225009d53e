// Installs the Qt implementations of the platform seams (boxes, dialogs, clipboard, shell, printer)
#pragma once

namespace kf::platform {

// Called once by main() after the QApplication exists. Tests install recorders instead.
void installDesktopServices();

// Undoes installDesktopServices(): the fallback back in every seam it filled, the active windows
// no longer recorded and closing modal windows no longer activating their owners. For tests that
// used the real services, so that no later test meets a real dialog or a window made active.
void removeDesktopServices();

} // namespace kf::platform
