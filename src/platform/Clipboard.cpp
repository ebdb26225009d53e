// The clipboard seam and its in-process fallback
#include "platform/Clipboard.h"

namespace kf::platform {
namespace {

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

ClipboardWriter &writer()
{
    static ClipboardWriter w = writeLocal;
    return w;
}

ClipboardReader &reader()
{
    static ClipboardReader r = readLocal;
    return r;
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

ClipboardWriter setClipboardWriter(ClipboardWriter next)
{
    ClipboardWriter previous = std::move(writer());
    writer() = next ? std::move(next) : ClipboardWriter(writeLocal);
    return previous;
}

ClipboardReader setClipboardReader(ClipboardReader next)
{
    ClipboardReader previous = std::move(reader());
    reader() = next ? std::move(next) : ClipboardReader(readLocal);
    return previous;
}

} // namespace kf::platform
