#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given size opens: at preferred when it fits inside
// available (the usable area of its screen), otherwise moved as little as
// needed to fit, and to available's left or top edge along a side where it
// is larger than the area. The size is never changed.
QPoint windowPlacement(const QRect &available, const QSize &window, const QPoint &preferred);
