// The random seam and its fallback, the system's random source
#include "platform/Random.h"

#include "platform/Seam.h"

#include <QRandomGenerator>

namespace kf::platform {
namespace {

Seam<double()> &source()
{
    static Seam<double()> seam([] { return QRandomGenerator::system()->generateDouble(); });
    return seam;
}

} // namespace

double randomUnit()
{
    return source()();
}

RandomHandler setRandomHandler(RandomHandler handler)
{
    return source().replace(std::move(handler));
}

} // namespace kf::platform
