/*
 * Maps a kind of air and a pressure to colours. The pressure is rounded to half-bar steps and
 * clamped to 0..8 bar, then blended from white towards that air's strong colour. The rect helpers
 * use these colours with hatch patterns to fill spaces, housing and moving parts.
 */
#include "framestyle.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace FrameStyle {

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Blends each channel linearly and rounds: t = 0 gives a and t = 1 gives b; for example, 255
    // and 36 at 0.5 give 146 (145.5 rounded).
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// Pressures are shaded in half-bar steps: enough to see the pressure
// change, few enough colours for one shared palette.
double shadeStep(double bar) { return std::clamp(std::round(bar * 2.0) / 2.0, 0.0, 8.0); }

QColor strong(Air air)
{
    switch (air) {
    case Air::Supply: return QColor(214, 38, 38);
    case Air::Circuit1: return QColor(36, 92, 214);
    case Air::Circuit2: return QColor(24, 158, 58);
    }
    // Reached only for a value outside the three enumerators.
    return Black;
}

QColor fill(Air air, double bar)
{
    const double q = shadeStep(bar);
    if (q <= 0.0)
        return White;
    // For example, 3.0 bar gives t = 0.12 + 0.58 × 3/8 = 0.3375, and 8 bar gives 0.70; 0.2 bar
    // rounds to 0 and stays white.
    return mix(White, strong(air), 0.12 + 0.58 * q / 8.0);
}

QColor dots(Air air, double bar)
{
    const double q = shadeStep(bar);
    if (q <= 0.0)
        return White;
    // The dots start at 0.35 and reach the full darkened colour at 8 bar.
    return mix(White, strong(air).darker(150), 0.35 + 0.65 * q / 8.0);
}

QColor dark(Air air) { return strong(air).darker(170); }

void airRect(QPainter &p, const QRect &r, Air air, double bar)
{
    if (r.isEmpty())
        return;
    p.fillRect(r, fill(air, bar));
    // Only supply air gets the dot overlay, and only above the zero step, so an empty supply space
    // stays plain white.
    if (air == Air::Supply && shadeStep(bar) > 0.0)
        p.fillRect(r, QBrush(dots(air, bar), Qt::Dense6Pattern));
}

void housingRect(QPainter &p, const QRect &r)
{
    if (r.isEmpty())
        return;
    p.fillRect(r, HousingGrey);
    p.fillRect(r, QBrush(HousingHatch, Qt::BDiagPattern));
}

void partRect(QPainter &p, const QRect &r)
{
    if (r.isEmpty())
        return;
    p.fillRect(r, Steel);
    p.fillRect(r, QBrush(SteelHatch, Qt::FDiagPattern));
    p.setPen(QPen(Black, 1));
    p.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by 1 keeps the 1 px outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

QString barText(double bar)
{
    return QString::number(bar, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace FrameStyle
