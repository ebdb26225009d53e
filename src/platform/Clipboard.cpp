// The clipboard seam and its in-process fallback
#include "platform/Clipboard.h"

#include "platform/Seam.h"

namespace kf::platform {
namespace {

// One text shared by the local writer, reader and clearer for the life of the process; it starts
// empty, so clipboardText() gives "" until something is written.
QString &localClipboard()
{
    static QString text;
    return text;
}

void writeLocal(const QString &text)
{
    localClipboard() = text;
}

QString readLocal()
{
    return localClipboard();
}

void clearLocal()
{
    localClipboard().clear();
}

Seam<void(const QString &)> &writer()
{
    static Seam<void(const QString &)> seam(writeLocal);
    return seam;
}

Seam<QString()> &reader()
{
    static Seam<QString()> seam(readLocal);
    return seam;
}

// There is no local selection, so the fallback reader always answers nullopt rather than the local
// clipboard's text.
Seam<std::optional<QString>()> &selectionReader()
{
    static Seam<std::optional<QString>()> seam([]() -> std::optional<QString> { return std::nullopt; });
    return seam;
}

// The local clearer empties that same text, so a read afterwards gives "", as after writing an
// empty text.
Seam<void()> &clearer()
{
    static Seam<void()> seam(clearLocal);
    return seam;
}

} // namespace

void setClipboardText(const QString &text)
{
    writer()(text);
}

QString clipboardText()
{
    return reader()();
}

void clearClipboard()
{
    clearer()();
}

std::optional<QString> selectionText()
{
    return selectionReader()();
}

// Each setter passes the function to its seam's replace and returns what replace gives back.
ClipboardWriter setClipboardWriter(ClipboardWriter next)
{
    return writer().replace(std::move(next));
}

ClipboardReader setClipboardReader(ClipboardReader next)
{
    return reader().replace(std::move(next));
}

ClipboardClearer setClipboardClearer(ClipboardClearer next)
{
    return clearer().replace(std::move(next));
}

SelectionReader setSelectionReader(SelectionReader next)
{
    return selectionReader().replace(std::move(next));
}

} // namespace kf::platform
