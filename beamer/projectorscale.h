#pragma once

#include <QMargins>
#include <QSize>

// The largest of the scale factors 2, 1.75, 1.5 and 1.25 at which a window
// whose client area is `window` at scale 1, with `frame` drawn around it by
// the window manager, fits wholly into `available`; 1 when none does. All
// three in device pixels: the frame does not grow with the program's scale.
double projectorScale(const QSize &available, const QSize &window, const QMargins &frame);
