// Random seam: uniform numbers in [0, 1) for the password generator
#pragma once

#include <functional>

namespace kf::platform {

using RandomHandler = std::function<double()>;

// A uniform number r with 0 <= r < 1, from the system's random source (never seeded by us).
double randomUnit();

// Replaces the source (tests script the numbers); returns the one installed before. An empty
// function restores the system's source.
RandomHandler setRandomHandler(RandomHandler handler);

} // namespace kf::platform
