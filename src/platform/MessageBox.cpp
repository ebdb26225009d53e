// The message-box seam and its console fallback
#include "platform/MessageBox.h"

#include <cstdio>

namespace kf::platform {
namespace {

BoxAnswer consoleBox(BoxKind kind, const QString &text, const QString &caption)
{
    std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
    switch (kind) {
    case BoxKind::Question:
    case BoxKind::Confirmation:
        return BoxAnswer::No;
    default:
        return BoxAnswer::Ok;
    }
}

MessageBoxHandler &handler()
{
    static MessageBoxHandler h = consoleBox;
    return h;
}

} // namespace

BoxAnswer messageBox(BoxKind kind, const QString &text, const QString &caption)
{
    return handler()(kind, text, caption);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next)
{
    MessageBoxHandler previous = std::move(handler());
    handler() = next ? std::move(next) : MessageBoxHandler(consoleBox);
    return previous;
}

} // namespace kf::platform
