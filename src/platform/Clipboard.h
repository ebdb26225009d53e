// Clipboard seam: the text the copy commands put on the clipboard
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace kf::platform {

using ClipboardWriter = std::function<void(const QString &text)>;
using ClipboardReader = std::function<QString()>;
using ClipboardClearer = std::function<void()>;
using SelectionReader = std::function<std::optional<QString>()>;

// Replaces the clipboard's contents with the text (an empty text leaves an empty text, not the
// old contents). Without a window system installed the clipboard is a text kept in this process.
void setClipboardText(const QString &text);
QString clipboardText();
// Empties the clipboard: afterwards it holds nothing at all, not even an empty text.
void clearClipboard();
// The text of the X selection, which the middle mouse button pastes; nullopt where the window
// system has no selection (and in-process).
std::optional<QString> selectionText();

// Replace the implementations (the desktop installs the system clipboard, tests record);
// each returns the one installed before. An empty function restores the in-process clipboard.
ClipboardWriter setClipboardWriter(ClipboardWriter writer);
ClipboardReader setClipboardReader(ClipboardReader reader);
ClipboardClearer setClipboardClearer(ClipboardClearer clearer);
SelectionReader setSelectionReader(SelectionReader reader);

} // namespace kf::platform
