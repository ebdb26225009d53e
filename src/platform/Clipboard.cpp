// The clipboard seam and its in-process fallback
#include "platform/Clipboard.h"

#include "platform/Seam.h"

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
    return writer().replace(std::move(next));
}

ClipboardReader setClipboardReader(ClipboardReader next)
{
    return reader().replace(std::move(next));
}

} // namespace kf::platform
