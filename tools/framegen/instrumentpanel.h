#pragma once

#include "frametables.h"
#include "scene.h"

// The right part of a frame, top to bottom: delivery pressure gauges, the
// driver's reservoir display with the warning lamps, pedal travel, the
// state of the four seats and the legend.
namespace InstrumentPanel {

inline constexpr int Left = 316;

void draw(const Scene &s);

} // namespace InstrumentPanel
