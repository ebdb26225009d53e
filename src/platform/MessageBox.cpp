// The message-box seam and its console fallback
#include "platform/MessageBox.h"

#include "platform/Seam.h"

#include <QFile>

#include <cstdio>

namespace kf::platform {
namespace {

// Nobody can answer a box written to the console: a yes/no box is taken as No.
BoxAnswer consoleBox(BoxKind kind, const QString &text, const QString &caption)
{
    // The caption goes in square brackets before the text, and qPrintable turns both into local
    // 8-bit text for the C stream.
    std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
    return kind == BoxKind::Question || kind == BoxKind::Confirmation ? BoxAnswer::No : BoxAnswer::Ok;
}

// Gives the first field of each log line; "?" is returned only for a value outside the enum.
const char *kindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return "error";
    case BoxKind::Information:
        return "information";
    case BoxKind::Question:
        return "question";
    case BoxKind::Plain:
        return "plain";
    case BoxKind::Confirmation:
        return "confirmation";
    case BoxKind::Base64Error:
        return "base64";
    }
    return "?";
}

// A function-local static, so the seam is built on first use and starts out as the console box.
Seam<BoxAnswer(BoxKind, const QString &, const QString &)> &handler()
{
    static Seam<BoxAnswer(BoxKind, const QString &, const QString &)> seam(consoleBox);
    return seam;
}

} // namespace

BoxAnswer defaultButton(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Question:
        return BoxAnswer::Yes;
    case BoxKind::Confirmation:
        return BoxAnswer::No;
    default:
        return BoxAnswer::Ok;
    }
}

BoxAnswer messageBox(BoxKind kind, const QString &text, const QString &caption)
{
    return handler()(kind, text, caption);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next)
{
    // The replaced handler is handed back, so a caller can put it in place again later.
    return handler().replace(std::move(next));
}

bool installMessageLogFromEnvironment()
{
    const QString path = qEnvironmentVariable("KEYFOLD_MESSAGE_LOG");
    if (path.isEmpty())
        return false;
    // The path is captured by value and the file is opened again for each box, so the lines are
    // appended in order. When the open fails, the line is lost but the box is still answered.
    setMessageBoxHandler([path](BoxKind kind, const QString &text, const QString &caption) {
        QFile log(path);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QString flat = text;
            // "\r\n" is replaced first so that a Windows line break becomes one "\n", not two; a
            // lone "\r" or "\n" is replaced after it. For example "a\r\nb\nc" becomes "a\nb\nc".
            flat.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\n"));
            flat.replace(u'\n', QStringLiteral("\\n"));
            log.write(
                QStringLiteral("%1\t%2\t%3\n").arg(QLatin1String(kindName(kind)), caption, flat).toUtf8());
        }
        return defaultButton(kind);
    });
    return true;
}

} // namespace kf::platform
