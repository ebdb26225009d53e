// The printer seam, its fallback (no printer) and the placing of lines on pages
#include "platform/Printer.h"

#include "platform/Seam.h"

namespace kf::platform {
namespace {

Seam<VbError(const PrintJob &)> &printer()
{
    static Seam<VbError(const PrintJob &)> seam([](const PrintJob &) { return vbErrorFor(484); });
    return seam;
}

} // namespace

VbError printJob(const PrintJob &job)
{
    return printer()(job);
}

PrintHandler setPrintHandler(PrintHandler handler)
{
    return printer().replace(std::move(handler));
}

std::vector<LinePlace> placeLines(const std::vector<int> &heights, int pageHeight)
{
    std::vector<LinePlace> places;
    places.reserve(heights.size());
    LinePlace next;
    for (const int height : heights) {
        if (next.top > 0 && next.top + height > pageHeight) {
            ++next.page;
            next.top = 0;
        }
        places.push_back(next);
        next.top += height;
    }
    return places;
}

} // namespace kf::platform
