// The beep seam and its silent fallback
#include "platform/Beep.h"

#include "platform/Seam.h"

namespace kf::platform {
namespace {

Seam<void()> &beeper()
{
    static Seam<void()> seam([] {});
    return seam;
}

} // namespace

void beep()
{
    beeper()();
}

BeepHandler setBeepHandler(BeepHandler next)
{
    return beeper().replace(std::move(next));
}

} // namespace kf::platform
