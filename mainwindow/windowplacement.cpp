#include "windowplacement.h"

#include <algorithm>

namespace {
// One axis: the start that keeps [start, start + length) inside
// [low, low + room), closest to wanted; low when it cannot fit.
int placeAlong(int wanted, int length, int low, int room)
{
    if (length >= room)
        return low;
    return std::clamp(wanted, low, low + room - length);
}
} // namespace

QPoint windowPlacement(const QRect &available, const QSize &window, const QPoint &preferred)
{
    if (available.isEmpty())
        return preferred;
    return {placeAlong(preferred.x(), window.width(), available.x(), available.width()),
            placeAlong(preferred.y(), window.height(), available.y(), available.height())};
}
