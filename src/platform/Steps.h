// "Every step runs even when the step before it failed"
#pragma once

#include <functional>
#include <initializer_list>

namespace kf::platform {

// Runs the steps in order. A step that throws (a VbError or any std::exception) is skipped
// and the next one runs; nothing is reported. Returns the number of steps that failed.
int runEveryStep(std::initializer_list<std::function<void()>> steps);

} // namespace kf::platform
