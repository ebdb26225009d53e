// Printing on the desktop's default printer, or into the PDF file KEYFOLD_PRINT_TO names
#pragma once

#include "platform/Printer.h"

namespace kf::platform {

// The desktop's implementation of printJob(): the default printer through the printing system,
// or, when the environment variable KEYFOLD_PRINT_TO names a file, a PDF document written there
// (tests and unattended runs). No default printer gives error 484; a printer or file that cannot
// be opened, or a page that cannot be started, error 482.
VbError printOnDesktop(const PrintJob &job);

} // namespace kf::platform
