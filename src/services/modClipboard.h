// Copying a text to the clipboard
#pragma once

#include <QString>

namespace kf {

// Replaces the clipboard's contents with the text as the ANSI code page renders it (characters
// it cannot hold become "?"); the empty text leaves an empty clipboard text.
void CopyToClipboard(const QString &text);

} // namespace kf
