// "Every step runs even when the step before it failed"
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

namespace kf::platform {

// Runs the steps in order. A step that throws (a VbError or any std::exception) is skipped
// and the next one runs; nothing is reported. Returns the number of steps that failed.
int runEveryStep(std::initializer_list<std::function<void()>> steps);

// Runs the step; when it throws, shows an error box with `lead`, a line break and "Error #n:
// description" (any other exception as error 5) and returns false. Without a lead the box
// holds the error line alone.
bool runOrShowError(const std::function<void()> &step, const QString &lead, const QString &caption);

struct VbError;
// The same box for an error a step returned; true (and no box) when there is none.
bool showIfError(const VbError &error, const QString &lead, const QString &caption);

} // namespace kf::platform
