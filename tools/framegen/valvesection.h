#pragma once

#include "scene.h"

// The left part of a frame: the valve in section with its pedal, lines,
// brake chambers, air, arrows, marks and labels.
namespace ValveSection {
void draw(const Scene &s);
}
