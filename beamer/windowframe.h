#pragma once

#include <QMargins>
#include <QSize>

// The frame, in device pixels, that the window manager will draw around a
// fixed-size window of `window` device pixels: none without a window
// manager, its own answer where it gives one, otherwise room for the title
// bars and borders of the usual desktops. Needs a QGuiApplication.
QMargins windowManagerFrame(const QSize &window);
