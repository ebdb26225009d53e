// Positions and sizes of the windows' design, in twips, converted to device-independent pixels
#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace kf {

// 1440 twips to the inch at 96 dots per inch: 15 twips per pixel. Qt's high-DPI scaling does the
// rest on denser screens.
constexpr int TwipsPerPixel = 15;

constexpr int twips(int t)
{
    // Round half away from zero, so negative design positions convert like positive ones.
    return t >= 0 ? (t + TwipsPerPixel / 2) / TwipsPerPixel : -((-t + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

constexpr QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

} // namespace kf
