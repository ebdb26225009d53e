// Runs a list of steps, going on past the ones that fail
#include "platform/Steps.h"

#include "platform/VbError.h"

#include <exception>

namespace kf::platform {

int runEveryStep(std::initializer_list<std::function<void()>> steps)
{
    int failed = 0;
    for (const std::function<void()> &step : steps) {
        try {
            step();
        } catch (const VbError &) {
            ++failed;
        } catch (const std::exception &) {
            ++failed;
        }
    }
    return failed;
}

} // namespace kf::platform
