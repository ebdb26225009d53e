// Process end
#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

namespace kf::platform {
namespace {

std::function<void(int)> &endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void endNow(int code)
{
    if (endHandler())
        endHandler()(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

void setEndNowHandlerForTests(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

} // namespace kf::platform
