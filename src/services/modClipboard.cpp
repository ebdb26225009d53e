// Copying a text to the clipboard
#include "services/modClipboard.h"

#include "platform/Clipboard.h"
#include "platform/CodePage.h"

namespace kf {

void CopyToClipboard(const QString &text)
{
    // The copied text is the one the other windows of the program show and store: the
    // code-page text, not the wider text the user may have typed.
    platform::setClipboardText(platform::ansiRoundTrip(text));
}

} // namespace kf
