/*
 * Rounds a frame's solved mechanism state to whole-pixel travels, from which the header's
 * positions follow, and places the pedal lever's pad end.
 */
#include "valvegeometry.h"

#include <algorithm>
#include <cmath>

ValveGeometry::ValveGeometry(const FrameRow &row, const Film &film)
    : m_state(Mechanism::solve(row, film.rubber))
{
    m_plunger = int(std::lround(m_state.plunger));
    m_upper = int(std::lround(m_state.upper));
    m_relay = int(std::lround(m_state.relay));
    m_body1 = std::max(0, m_upper - Outlet1Gap);
    m_body2 = std::max(0, m_relay - Outlet2Gap);
}

QPointF ValveGeometry::leverEnd() const
{
    // The lever's lower edge touches the plunger top.
    const QPointF contact(Axis, plungerTop() - LeverWidth / 2 + 0.5);
    const QPointF v = contact - leverPivot();
    // The pivot-to-contact direction is scaled to LeverLength, so the lever keeps its length at
    // any angle.
    return leverPivot() + v * (LeverLength / std::hypot(v.x(), v.y()));
}
