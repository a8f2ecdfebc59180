#pragma once

#include "frametables.h"
#include "scene.h"

// The bottom strip of a frame: the caption and "Bild n/N".
namespace CaptionStrip {

inline constexpr int Height = 28;

void draw(const Scene &s);

} // namespace CaptionStrip
