#pragma once

#include <QString>

// The benchmark started again as the viewer that plays: the program's own
// start-up, and once its main window has been painted, film I at speed 1
// until the window is closed. On the way out it prints how many times the
// window was painted meanwhile and over how long, as "key=value" lines.
namespace ChildMode {

inline QString option() { return QStringLiteral("play-child"); }

// Needs the application object already made.
int runPlaying();

} // namespace ChildMode
