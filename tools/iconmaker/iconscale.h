#pragma once

#include <cmath>

// A fraction of an icon's size in whole pixels, rounded to the nearest: the
// drawings are laid out in fractions so that every size follows one plan.
inline int px(double fraction, int size)
{
    return int(std::lround(fraction * size));
}
