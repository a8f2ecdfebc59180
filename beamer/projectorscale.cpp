#include "projectorscale.h"

#include <cmath>

double projectorScale(const QSize &available, const QSize &window, const QMargins &frame)
{
    // Qt may round a half pixel of the scaled window up: so does the test.
    const auto fits = [&](double factor) {
        return std::ceil(window.width() * factor) + frame.left() + frame.right() <= available.width()
               && std::ceil(window.height() * factor) + frame.top() + frame.bottom() <= available.height();
    };
    for (const double factor : {2.0, 1.75, 1.5, 1.25}) {
        if (fits(factor))
            return factor;
    }
    return 1.0;
}
