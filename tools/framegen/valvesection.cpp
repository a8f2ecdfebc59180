#include "valvesection.h"

#include "framestyle.h"
#include "instrumentpanel.h"
#include "primitives.h"

#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace FrameStyle;

namespace {

using G = ValveGeometry;
using P = QPointF;

constexpr int A = G::Axis;
constexpr int PipeHalf = G::PipeHalf;
// The lines run right of the housing; below each line sits its Auslass
// label, above the broken one the leak clouds.
// Far enough from the panel that a mark around a brake chamber stays whole.
constexpr int DropX = 300; // vertical part of lines 21 / 22
constexpr int LeakX = 272; // break on the broken line
// The brake chambers hang below their lines, right of the Auslass labels.
constexpr int Cylinder1Top = G::Port21Y + 23;
constexpr int Cylinder2Top = G::Port22Y + 15;
constexpr int ChamberW = 16;
constexpr int ChamberH = 24;
constexpr int RodFull = 16; // push rod travel at 8 bar
constexpr int LabelRight = 90; // right edge of the part labels left of the valve
constexpr int LabelLeft = G::Right + 1; // left edge of the labels right of it
constexpr int AuslassDrop = 22; // Auslass labels this far below their line
// Pale but not white: air streaming through to a break at next to no pressure.
constexpr double StreamingBar = 0.5;

int portY(int circuit) { return circuit == 1 ? G::Port21Y : G::Port22Y; }
int chamberTop(int circuit) { return circuit == 1 ? Cylinder1Top : Cylinder2Top; }
Air circuitAir(int circuit) { return circuit == 1 ? Air::Circuit1 : Air::Circuit2; }
int rodTravel(double bar) { return int(std::lround(std::clamp(bar, 0.0, 8.0) / 8.0 * RodFull)); }

// The shade a delivery space is drawn in: its pressure, or the palest
// shade while air streams through it to the break.
double deliveryShade(const Scene &s, int circuit)
{
    if (s.content->toBreak && s.film->brokenCircuit == circuit)
        return StreamingBar;
    return circuit == 1 ? s.row->p21 : s.row->p22;
}

// ---- air --------------------------------------------------------------

void drawAir(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const FrameRow &r = *s.row;
    QPainter &p = *s.p;
    const int x0 = G::BoreLeft;
    const int w = 2 * G::BoreR;
    const double d1 = deliveryShade(s, 1), d2 = deliveryShade(s, 2);
    // Circuit I delivery space under the upper piston, down into the seat.
    airRect(p, QRect(x0, g.pistonBottom(), w, G::Partition1Top - g.pistonBottom()), Air::Circuit1, d1);
    airRect(p, QRect(A - G::Seat1R, G::Partition1Top, 2 * G::Seat1R, G::Partition1Bottom - G::Partition1Top), Air::Circuit1, d1);
    // Supply I around valve body I; the open inlet gap holds the supply air
    // that passes it.
    airRect(p, QRect(x0, G::Partition1Bottom, w, G::Partition2Top - G::Partition1Bottom), Air::Supply, r.p11);
    // Control chamber: a dead end off the circuit I space, so it holds that
    // pressure and never streams.
    airRect(p, QRect(x0, G::Partition2Bottom, w, g.relayTop() - G::Partition2Bottom), Air::Circuit1, r.p21);
    // Circuit II delivery space.
    airRect(p, QRect(x0, g.relayBottom(), w, G::Partition3Top - g.relayBottom()), Air::Circuit2, d2);
    airRect(p, QRect(A - G::Seat2R, G::Partition3Top, 2 * G::Seat2R, G::Partition3Bottom - G::Partition3Top), Air::Circuit2, d2);
    airRect(p, QRect(x0, G::Partition3Bottom, w, G::Partition4Top - G::Partition3Bottom), Air::Supply, r.p12);
    // The exhaust space above port 3 stays white (atmosphere).
}

// ---- lines and brake chambers -----------------------------------------

void brakeChamber(const Scene &s, int circuit)
{
    QPainter &p = *s.p;
    const Air air = circuitAir(circuit);
    const double bar = circuit == 1 ? s.row->p21 : s.row->p22;
    const int x = DropX, top = chamberTop(circuit);
    const QRect body(x - ChamberW / 2, top, ChamberW, ChamberH);
    // The diaphragm moves down with the pressure; the push rod comes out
    // with it, fully at 8 bar.
    const int travel = rodTravel(bar);
    const int diaphragmY = top + 6 + travel / 2;
    p.fillRect(body, White);
    airRect(p, QRect(body.left(), top, ChamberW, diaphragmY - top), air, bar);
    p.setPen(QPen(Black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    p.setPen(QPen(Rubber, 3));
    p.drawLine(body.left() + 1, diaphragmY, body.right() - 1, diaphragmY);
    Draw::spring(p, x, diaphragmY + 2, top + ChamberH - 1, 5, 2);
    partRect(p, QRect(x - 3, top + ChamberH, 7, 5 + travel));
    p.fillRect(QRect(x - 6, top + ChamberH + 5 + travel, 13, 3), Black); // rod end
    if (s.extra(MarkBrakeChambers))
        Draw::markRect(s, circuit == 1 ? QStringLiteral("Bremszylinder I") : QStringLiteral("Bremszylinder II"),
                       QRectF(body.left() - 2.5, top - 2.5, ChamberW + 5, ChamberH + RodFull + 13.5));
}

void drawSupplyLines(const Scene &s)
{
    QPainter &p = *s.p;
    for (const auto &[y, bar] : {std::pair{G::Port11Y, s.row->p11}, std::pair{G::Port12Y, s.row->p12}}) {
        airRect(p, QRect(0, y - PipeHalf, G::Left + G::Wall, 2 * PipeHalf), Air::Supply, bar);
        p.setPen(QPen(Black, 1));
        p.drawLine(0, y - PipeHalf - 1, G::Left, y - PipeHalf - 1);
        p.drawLine(0, y + PipeHalf, G::Left, y + PipeHalf);
    }
}

// A delivery line from its port to the brake chamber. On the broken line
// the air streams as far as the break; behind it the line is empty.
void drawDeliveryLine(const Scene &s, int circuit)
{
    QPainter &p = *s.p;
    const int y = portY(circuit);
    const Air air = circuitAir(circuit);
    const double bar = circuit == 1 ? s.row->p21 : s.row->p22;
    const bool broken = s.film->brokenCircuit == circuit;
    const int top = chamberTop(circuit);
    const int from = G::Right - G::Wall;
    const int breakX = broken ? LeakX + 4 : DropX + PipeHalf;
    airRect(p, QRect(from, y - PipeHalf, breakX - from, 2 * PipeHalf), air, deliveryShade(s, circuit));
    airRect(p, QRect(breakX, y - PipeHalf, DropX + PipeHalf - breakX, 2 * PipeHalf), air, broken ? 0.0 : bar);
    airRect(p, QRect(DropX - PipeHalf, y - PipeHalf, 2 * PipeHalf, top - (y - PipeHalf)), air, broken ? 0.0 : bar);
    p.setPen(QPen(Black, 1));
    p.drawLine(G::Right, y - PipeHalf - 1, DropX + PipeHalf, y - PipeHalf - 1);
    p.drawLine(G::Right, y + PipeHalf, DropX - PipeHalf - 1, y + PipeHalf);
    p.drawLine(DropX + PipeHalf, y - PipeHalf - 1, DropX + PipeHalf, top);
    p.drawLine(DropX - PipeHalf - 1, y + PipeHalf, DropX - PipeHalf - 1, top);
    // Labels keep off the line, so "Auslass" never reads as the line's end.
    QPainterPath line;
    line.addRect(QRectF(G::Right, y - PipeHalf - 1, DropX + PipeHalf - G::Right + 1, 2 * PipeHalf + 2));
    line.addRect(QRectF(DropX - PipeHalf - 1, y - PipeHalf - 1, 2 * PipeHalf + 2, top - y + PipeHalf + 1));
    s.check->obstacle(circuit == 1 ? QStringLiteral("Leitung 21") : QStringLiteral("Leitung 22"), line.simplified());
    brakeChamber(s, circuit);
}

// "Bremszylinder" beside the upper chamber: below it the clouds of a broken
// line 22 rise.
void drawChamberLabel(const Scene &s)
{
    if (s.label(LabelBrakeChambers))
        Draw::text(s, QRectF(LabelLeft, Cylinder1Top + 26, DropX - 17 - LabelLeft, 28), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Brems-\nzylinder"), s.fonts->regular(11), Black);
}

// ---- housing ----------------------------------------------------------

// A slab across the bore (cap, partitions, bottom), solid between its holes.
struct Slab {
    int y1, y2;
    QList<std::pair<int, int>> spans; // solid x ranges
};

QList<Slab> slabs()
{
    constexpr int bl = G::BoreLeft, br = G::BoreRight;
    constexpr int pinL1 = A - G::PinOffset - G::PinHalf, pinL2 = A - G::PinOffset + G::PinHalf;
    constexpr int pinR1 = A + G::PinOffset - G::PinHalf, pinR2 = A + G::PinOffset + G::PinHalf;
    return {
        {G::CapTop, G::CapBottom, {{G::Left, A - 7}, {A + 7, G::Right}}},
        {G::Partition1Top, G::Partition1Bottom, {{bl, pinL1}, {pinL2, A - G::Seat1R}, {A + G::Seat1R, pinR1}, {pinR2, br}}},
        {G::Partition2Top, G::Partition2Bottom, {{bl, pinL1}, {pinL2, A - 5}, {A + 5, pinR1}, {pinR2, br}}},
        {G::Partition3Top, G::Partition3Bottom, {{bl, A - G::Seat2R}, {A + G::Seat2R, br}}},
        {G::Partition4Top, G::Partition4Bottom, {{bl, A - G::Tube2Half}, {A + G::Tube2Half, br}}},
        {G::HousingBottom, G::HousingBottom + G::BottomSlab, {{G::Left, A - G::ExitHalf}, {A + G::ExitHalf, G::Right}}},
    };
}

void span(QPainter &p, int x1, int x2, int y1, int y2) { housingRect(p, QRect(x1, y1, x2 - x1, y2 - y1)); }

// The two outer walls, pierced by the ports.
void drawWalls(QPainter &p)
{
    auto wall = [&](int x, std::initializer_list<int> ports) {
        int y = G::CapTop;
        for (int py : ports) {
            span(p, x, x + G::Wall, y, py - PipeHalf);
            y = py + PipeHalf;
        }
        span(p, x, x + G::Wall, y, G::HousingBottom);
    };
    wall(G::Left, {G::Port11Y, G::Port12Y});
    wall(G::BoreRight, {G::Port21Y, G::Port22Y});
}

void drawSlabs(QPainter &p)
{
    for (const Slab &slab : slabs())
        for (const auto &[x1, x2] : slab.spans)
            span(p, x1, x2, slab.y1, slab.y2);
    // Outlet stub to port 3.
    const int y = G::HousingBottom + G::BottomSlab;
    span(p, A - G::ExitHalf - 8, A - G::ExitHalf, y, y + G::ExitLength);
    span(p, A + G::ExitHalf, A + G::ExitHalf + 8, y, y + G::ExitLength);
    // Seals where pins and tube pass the partitions.
    for (int sy : {G::Partition1Top + 2, G::Partition2Top + 2}) {
        for (int x : {A - G::PinOffset - G::PinHalf - 2, A - G::PinOffset + G::PinHalf, A + G::PinOffset - G::PinHalf - 2,
                      A + G::PinOffset + G::PinHalf})
            p.fillRect(QRect(x, sy, 2, 3), Rubber);
    }
    p.fillRect(QRect(A - 7, G::Partition2Top + 2, 2, 3), Rubber);
    p.fillRect(QRect(A + 5, G::Partition2Top + 2, 2, 3), Rubber);
}

// The relay piston's stop: two lugs on partition 3 that its underside comes
// down on.
void drawStops(QPainter &p)
{
    const int top = G::stopTop();
    for (const auto &[x1, x2] : {std::pair{A - G::StopOuter, A - G::StopInner}, std::pair{A + G::StopInner, A + G::StopOuter}}) {
        span(p, x1, x2, top, G::Partition3Top);
        p.setPen(QPen(Black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(x1, top, x2 - x1 - 1, G::Partition3Top - top));
    }
}

// Bore from the circuit I space down to the control chamber, in the right
// wall; it holds the circuit I pressure.
void drawControlBore(QPainter &p, double bar)
{
    constexpr int br = G::BoreRight;
    constexpr int cx1 = br + 4, cx2 = br + 10;
    airRect(p, QRect(cx1, G::Port21Y, cx2 - cx1, G::Partition2Bottom + 10 - G::Port21Y), Air::Circuit1, bar);
    airRect(p, QRect(br, G::Partition2Bottom + 4, cx2 - br, 6), Air::Circuit1, bar);
    p.setPen(QPen(Black, 1));
    p.drawLine(cx1 - 1, G::Port21Y + PipeHalf, cx1 - 1, G::Partition2Bottom + 3);
    p.drawLine(cx2, G::Port21Y + PipeHalf, cx2, G::Partition2Bottom + 10);
    p.drawLine(br, G::Partition2Bottom + 10, cx2, G::Partition2Bottom + 10);
}

// Every housing edge that borders air.
void drawHousingOutline(QPainter &p)
{
    constexpr int bl = G::BoreLeft, br = G::BoreRight;
    p.setPen(QPen(Black, 1));
    p.setBrush(Qt::NoBrush);
    const QList<Slab> all = slabs();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Slab &slab = all[i];
        for (const auto &[x1, x2] : slab.spans) {
            p.drawLine(x1, slab.y1, x2 - 1, slab.y1);
            p.drawLine(x1, slab.y2 - 1, x2 - 1, slab.y2 - 1);
            if (x1 != bl && x1 != G::Left)
                p.drawLine(x1, slab.y1, x1, slab.y2 - 1);
            if (x2 != br && x2 != G::Right)
                p.drawLine(x2 - 1, slab.y1, x2 - 1, slab.y2 - 1);
        }
        if (i + 1 == all.size())
            break;
        // Inner wall faces down to the next slab, open where a port or the
        // control bore passes.
        const int from = slab.y2, to = all[i + 1].y1 - 1;
        for (int x : {bl - 1, br}) {
            QList<std::pair<int, int>> gaps;
            for (int py : x == br ? QList<int>{G::Port21Y, G::Port22Y} : QList<int>{G::Port11Y, G::Port12Y})
                gaps.append({py - PipeHalf, py + PipeHalf - 1});
            if (x == br)
                gaps.append({G::Partition2Bottom + 4, G::Partition2Bottom + 9});
            std::sort(gaps.begin(), gaps.end());
            int y = from;
            for (const auto &[g1, g2] : gaps) {
                if (g2 < from || g1 > to)
                    continue;
                if (g1 > y)
                    p.drawLine(x, y, x, g1 - 1);
                y = g2 + 1;
            }
            if (y <= to)
                p.drawLine(x, y, x, to);
        }
    }
    const int bottom = G::HousingBottom + G::BottomSlab - 1;
    p.drawLine(G::Left, G::CapTop, G::Right - 1, G::CapTop);
    p.drawLine(G::Left, bottom, A - G::ExitHalf, bottom);
    p.drawLine(A + G::ExitHalf, bottom, G::Right - 1, bottom);
    auto vline = [&](int x, std::initializer_list<int> ports) {
        int y = G::CapTop;
        for (int py : ports) {
            p.drawLine(x, y, x, py - PipeHalf - 1);
            y = py + PipeHalf;
        }
        p.drawLine(x, y, x, bottom);
    };
    vline(G::Left, {G::Port11Y, G::Port12Y});
    vline(G::Right - 1, {G::Port21Y, G::Port22Y});
}

// ---- moving parts -----------------------------------------------------

// Valve body II: disc with a rubber face and a hollow tube to port 3.
void drawValveBody2(QPainter &p, const ValveGeometry &g)
{
    const int d2 = g.disc2Top();
    const int tubeBottom = G::HousingBottom - 6 + g.body2Travel();
    partRect(p, QRect(A - G::Tube2Half, d2 + G::DiscHeight - 1, 2 * G::Tube2Half, tubeBottom - d2 - G::DiscHeight + 1));
    partRect(p, QRect(A - G::Disc2R, d2, 2 * G::Disc2R, G::DiscHeight));
    p.fillRect(QRect(A - G::Disc2R + 1, d2, 2 * G::Disc2R - 2, 2), Rubber);
    p.fillRect(QRect(A - 7, d2, 14, tubeBottom - d2), White);
    Draw::spring(p, A - 20, d2 + G::DiscHeight, G::Partition4Top, 5, 3);
    Draw::spring(p, A + 20, d2 + G::DiscHeight, G::Partition4Top, 5, 3);
}

// Relay piston with its hollow stem; its lower end is exhaust seat II.
void relayPiston(QPainter &p, int top, int lipBottom)
{
    const int bottom = top + G::PistonHeight;
    partRect(p, QRect(A - G::Stem2Half, bottom - 1, 2 * G::Stem2Half, lipBottom - bottom + 1));
    partRect(p, QRect(G::BoreLeft + 1, top, 2 * G::BoreR - 2, G::PistonHeight));
    p.fillRect(QRect(A - 7, bottom, 14, lipBottom - bottom), White);
    p.fillRect(QRect(G::BoreLeft + 1, top + 3, 3, 4), Rubber);
    p.fillRect(QRect(G::BoreRight - 4, top + 3, 3, 4), Rubber);
}

void drawRelayPiston(QPainter &p, const ValveGeometry &g)
{
    Draw::spring(p, A - 47, g.relayBottom(), G::Partition3Top, 4, 2);
    Draw::spring(p, A + 47, g.relayBottom(), G::Partition3Top, 4, 2);
    relayPiston(p, g.relayTop(), g.relayLipBottom());
}

// Where the relay piston stood a frame ago, dashed, when it has just come
// down on its stop: the extra travel is what the frame is about.
void drawRelayBefore(const Scene &s)
{
    if (!s.before || !s.g->relayOnStop() || s.before->relayOnStop())
        return;
    QPainter &p = *s.p;
    const int top = s.before->relayTop();
    p.save();
    p.setPen(QPen(Black, 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(G::BoreLeft + 1.5, top + 0.5, 2 * G::BoreR - 3, G::PistonHeight - 1));
    p.restore();
}

// Valve body I: disc with a rubber face; its tube runs through the relay
// piston and vents circuit I to port 3.
void drawValveBody1(QPainter &p, const ValveGeometry &g)
{
    const int d1 = g.disc1Top();
    const int tubeBottom = g.relayLipBottom() + 8 + g.body1Travel() - g.relayTravel();
    const int tubeEnd = std::max(tubeBottom, g.relayBottom() + 6);
    Draw::spring(p, A - 16, d1 + G::DiscHeight, G::Partition2Top, 5, 3);
    Draw::spring(p, A + 16, d1 + G::DiscHeight, G::Partition2Top, 5, 3);
    partRect(p, QRect(A - 5, d1 + G::DiscHeight - 1, 10, tubeEnd - d1 - G::DiscHeight + 1));
    partRect(p, QRect(A - G::Disc1R, d1, 2 * G::Disc1R, G::DiscHeight));
    p.fillRect(QRect(A - G::Disc1R + 1, d1, 2 * G::Disc1R - 2, 2), Rubber);
    p.fillRect(QRect(A - 2, d1, 4, tubeEnd - d1 - 1), White);
}

// Upper piston with its stem (exhaust seat I at the lower end) and the two
// push pins that reach down to the relay piston after extra travel.
void drawUpperPiston(QPainter &p, const ValveGeometry &g)
{
    const int pt = g.pistonTop();
    const int pb = g.pistonBottom();
    Draw::spring(p, A - 26, pb, G::Partition1Top, 6, 3);
    Draw::spring(p, A + 26, pb, G::Partition1Top, 6, 3);
    for (int x : {A - G::PinOffset, A + G::PinOffset})
        partRect(p, QRect(x - G::PinHalf, pb - 1, 2 * G::PinHalf, g.pinEnd() - pb + 1));
    partRect(p, QRect(A - G::Stem1Half, pb - 1, 2 * G::Stem1Half, g.lipBottom() - pb + 1));
    partRect(p, QRect(G::BoreLeft + 1, pt, 2 * G::BoreR - 2, G::PistonHeight));
    p.fillRect(QRect(G::BoreLeft + 1, pt + 3, 3, 4), Rubber);
    p.fillRect(QRect(G::BoreRight - 4, pt + 3, 3, 4), Rubber);
}

// Rubber spring between plunger plate and piston; it bulges when squeezed.
void drawRubberAndPlunger(QPainter &p, const ValveGeometry &g)
{
    const int plate = g.plateTop();
    const int rubberTop = plate + G::PlateHeight;
    const int bulge = g.rubberSqueeze() / 2;
    p.fillRect(QRect(A - 18 - bulge, rubberTop, 36 + 2 * bulge, g.pistonTop() - rubberTop), Rubber);
    partRect(p, QRect(A - 6, g.plungerTop(), 12, plate - g.plungerTop() + 1));
    partRect(p, QRect(A - 22, plate, 44, G::PlateHeight));
}

// ---- pedal --------------------------------------------------------------

void drawPedal(const Scene &s)
{
    QPainter &p = *s.p;
    const ValveGeometry &g = *s.g;
    const QPointF pivot = g.leverPivot();
    const QPointF end = g.leverEnd();
    const QPointF d = (end - pivot) / G::LeverLength;
    constexpr int BracketX = 16;
    const int capHeight = G::CapBottom - G::CapTop;
    housingRect(p, QRect(BracketX, G::CapTop, G::Left - BracketX, capHeight));
    p.setPen(QPen(Black, 1));
    p.drawRect(QRect(BracketX, G::CapTop, G::Left - BracketX, capHeight - 1));
    housingRect(p, QRect(int(pivot.x()) - 6, int(pivot.y()), 12, G::CapTop - int(pivot.y())));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Black, G::LeverWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot, end);
    p.setPen(QPen(Steel, G::LeverWidth - 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot, end);
    // Foot pad on top of the lever's end.
    const QPointF n(-d.y(), d.x());
    QPolygonF pad;
    pad << end - n * 6 - d * 26 << end - n * 6 << end - n * 13 << end - n * 13 - d * 26;
    p.setPen(QPen(Black, 1));
    p.setBrush(Rubber);
    p.drawPolygon(pad);
    p.setBrush(Steel);
    p.drawEllipse(pivot, 5, 5);
    p.setBrush(Black);
    p.drawEllipse(pivot, 1.5, 1.5);
    p.restore();
    if (s.label(LabelPedal)) {
        // Below the lever, or above it once the lever comes down to the cap.
        const QPointF along = pivot + d * (G::LeverLength - 60);
        QPointF at = along + n * 22.0;
        if (at.y() + 7 > G::CapTop - 2)
            at = along - n * 24.0;
        Draw::text(s, QRectF(at.x() - 40, at.y() - 7, 80, 14), Qt::AlignCenter, QStringLiteral("Bremspedal"),
                   s.fonts->regular(11), Black);
    }
}

void drawLeak(const Scene &s)
{
    QPainter &p = *s.p;
    const int y = portY(s.film->brokenCircuit);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Jagged black-and-yellow break across the line.
    QPolygonF crack;
    crack << P(LeakX - 3, y - 8) << P(LeakX + 3, y - 4) << P(LeakX - 2, y) << P(LeakX + 4, y + 4)
          << P(LeakX - 1, y + 8) << P(LeakX + 6, y + 8) << P(LeakX + 10, y + 4) << P(LeakX + 4, y)
          << P(LeakX + 9, y - 4) << P(LeakX + 3, y - 8);
    p.setPen(QPen(Black, 1.5));
    p.setBrush(LeakYellow);
    p.drawPolygon(crack);
    QPainterPath crackArea;
    crackArea.addPolygon(crack);
    s.check->obstacle(QStringLiteral("Bruch"), crackArea);
    if (s.content->toBreak) {
        // Clouds of escaping air with short radial arrows, all above the
        // line: below it sit the Auslass label and the brake chamber.
        QPainterPath cloud;
        cloud.setFillRule(Qt::WindingFill); // one outline around the overlapping puffs
        const P c(LeakX + 4, y);
        for (const auto &[dx, dy, r] : {std::tuple{-7.0, -13.0, 6.0}, std::tuple{3.0, -20.0, 7.0},
                                        std::tuple{12.0, -12.0, 6.0}, std::tuple{3.0, -12.0, 6.5}})
            cloud.addEllipse(c + P(dx, dy), r, r);
        cloud = cloud.simplified();
        p.setPen(QPen(Black, 1.5));
        p.setBrush(LeakYellow);
        p.drawPath(cloud);
        QPainterPath area = cloud;
        const double shift = s.phase * 0.75;
        for (double angle : {-30.0, -65.0, -100.0}) {
            const double rad = qDegreesToRadians(angle);
            const P u(std::cos(rad), std::sin(rad));
            const P from = c + u * (30.0 + shift), to = c + u * (36.0 + shift);
            p.setPen(QPen(Black, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(from, to);
            const P n(-u.y(), u.x());
            QPolygonF head;
            head << to + u * 4 << to + n * 3 << to - n * 3;
            p.setBrush(Black);
            p.drawPolygon(head);
            QPolygonF ray;
            ray << from + n * 1.5 << to + n * 3 << to + u * 4 << to - n * 3 << from - n * 1.5;
            area.addPolygon(ray);
        }
        s.check->cloud(QStringLiteral("Leckwolke"), area);
    }
    p.restore();
}

// ---- what the layout keeps in sight -------------------------------------

// Open seats and the contact gap.
void registerGaps(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    auto seat = [&](const char *name, int x1, int x2, int y1, int y2) {
        s.check->gap(QString::fromUtf8(name), QRectF(x1, y1, x2 - x1, y2 - y1), y2 - y1, G::MinOpening);
    };
    // An inlet opens between the seat edge and the rim of its valve body,
    // on both sides of the axis.
    if (g.inlet1Open()) {
        seat("Einlass I", A - G::Disc1R, A - G::Seat1R, G::Partition1Bottom, g.disc1Top());
        seat("Einlass I", A + G::Seat1R, A + G::Disc1R, G::Partition1Bottom, g.disc1Top());
    }
    if (g.outlet1Open())
        seat("Auslass I", A - G::Stem1Half, A + G::Stem1Half, g.lipBottom(), g.disc1Top());
    if (g.inlet2Open()) {
        seat("Einlass II", A - G::Disc2R, A - G::Seat2R, G::Partition3Bottom, g.disc2Top());
        seat("Einlass II", A + G::Seat2R, A + G::Disc2R, G::Partition3Bottom, g.disc2Top());
    }
    if (g.outlet2Open())
        seat("Auslass II", A - G::Stem2Half, A + G::Stem2Half, g.relayLipBottom(), g.disc2Top());
    const int contact = g.relayTop() - g.pinEnd();
    if (contact > 0) {
        for (int x : {A - G::PinOffset, A + G::PinOffset})
            s.check->gap(QStringLiteral("Spalt"), QRectF(x - G::PinHalf, g.pinEnd(), 2 * G::PinHalf, contact), contact, 0);
    }
}

// ---- arrows -------------------------------------------------------------

// Supply air comes in at the left port and runs up to the open inlet gap,
// ending beside it; from the seat it goes out to the delivery port and, on
// the broken line, on to the break.
void feedArrow(const Scene &s, int circuit)
{
    const ValveGeometry &g = *s.g;
    const int supplyY = circuit == 1 ? G::Port11Y : G::Port12Y;
    const int seatY = circuit == 1 ? G::Partition1Bottom : G::Partition3Bottom;
    const int discTop = circuit == 1 ? g.disc1Top() : g.disc2Top();
    const int outY = portY(circuit);
    const QColor colour = dark(circuitAir(circuit));
    const QString n = circuit == 1 ? QStringLiteral("11 → 21") : QStringLiteral("12 → 22");
    const double gapMid = (seatY + discTop) / 2.0;
    Draw::arrow(s, n, {P(32, supplyY), P(G::Left + 8, supplyY)}, dark(Air::Supply), Black);
    Draw::arrow(s, n, {P(A - 51, gapMid + 19), P(A - 33, gapMid + 1)}, dark(Air::Supply), Black);
    const double end = s.film->brokenCircuit == circuit ? LeakX - 5 : G::Right + 14;
    // Start in the space under the piston, not over its lower edge: the
    // space is shallow under the relay piston and under the upper piston at
    // full travel.
    const double startY = circuit == 1 ? std::max(outY - 2.0, (g.pistonBottom() + G::Partition1Top) / 2.0)
                                       : (g.relayBottom() + G::Partition3Top) / 2.0;
    Draw::arrow(s, n, {P(A + 18, startY), P(end, outY)}, colour, Black);
}

void drawFeedArrows(const Scene &s)
{
    const FrameContent &c = *s.content;
    const int broken = s.film->brokenCircuit;
    if (c.feed1)
        feedArrow(s, 1);
    if (c.feed2)
        feedArrow(s, 2);
    // On the broken line the air runs to the break even once the inlet no
    // longer counts as feeding (it always does: the line stays at 0 bar).
    if (c.toBreak && !(broken == 1 ? c.feed1 : c.feed2)) {
        const int y = portY(broken);
        Draw::arrow(s, QStringLiteral("zum Bruch"), {P(G::Right + 4, y), P(LeakX - 5, y)}, dark(circuitAir(broken)), Black);
    }
}

// Exhaust: back from the brake along the line, down beside the stem to the
// open exhaust seat, through the hollow valve bodies out at 3. White with a
// dark outline, so the arrows stay visible on pale air.
void drawVentArrows(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const FrameContent &c = *s.content;
    bool exitDrawn = false;
    auto exit = [&](const QColor &outline) {
        if (exitDrawn)
            return;
        exitDrawn = true;
        Draw::arrow(s, QStringLiteral("→ 3"), {P(A, g.disc2Top() + 12), P(A, G::HousingBottom + G::BottomSlab + 7)}, White,
                    outline);
    };
    if (c.vent1) {
        const QColor outline = dark(Air::Circuit1);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(DropX - 14, G::Port21Y), P(G::Right + 2, G::Port21Y)}, White, outline);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(A - 16, g.pistonBottom() + 4), P(A - 16, (g.lipBottom() + g.disc1Top()) / 2.0)},
                    White, outline);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(A, g.disc1Top() + 12), P(A, g.relayTop() - 3)}, White, outline);
        exit(outline);
    }
    if (c.vent2) {
        const QColor outline = dark(Air::Circuit2);
        Draw::arrow(s, QStringLiteral("22 → 3"), {P(DropX - 14, G::Port22Y), P(G::Right + 2, G::Port22Y)}, White, outline);
        // Down into the seat bore, ending above it: at the seat it would
        // run into the Einlass II leader.
        Draw::arrow(s, QStringLiteral("22 → 3"), {P(A - 17, g.relayBottom() + 3), P(A - 17, G::Partition3Top - 1)}, White,
                    outline);
        exit(outline);
    }
}

// The control chamber fills from the circuit I space through its bore and
// empties the same way back, on through outlet I to port 3.
void drawControlArrows(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    constexpr int boreX = G::BoreRight + 7;
    // Below the Auslass I leader, which crosses the bore on its way in.
    constexpr int BoreArrowTop = G::Port21Y + 26;
    const int chamberY = G::Partition2Bottom + 7;
    if (s.content->controlFill) {
        // Into the chamber, stopping short of the push pin beside the wall.
        Draw::arrow(s, QStringLiteral("21 → Steuerraum"),
                    {P(boreX, BoreArrowTop), P(boreX, chamberY), P(G::BoreRight - 9, chamberY)}, dark(Air::Circuit1), Black);
        if (!s.extra(ArrowRelayDown))
            Draw::arrow(s, QStringLiteral("Steuerdruck"), {P(A - 22, G::Partition2Bottom + 5), P(A - 22, g.relayTop() - 1)},
                        dark(Air::Circuit1), Black);
    }
    if (s.content->controlVent)
        Draw::arrow(s, QStringLiteral("Steuerraum → 21"), {P(G::BoreRight - 9, chamberY), P(boreX, chamberY), P(boreX, BoreArrowTop)},
                    White, dark(Air::Circuit1));
}

void drawExtraArrows(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    if (s.extra(ArrowPlungerDown))
        Draw::arrow(s, QStringLiteral("Stößel"), {P(A + 17, g.plungerTop() + 1), P(A + 17, G::CapTop - 2)}, MarkOrange, Black);
    // Left of the tube: the right half of the control chamber holds the gap mark.
    if (s.extra(ArrowRelayDown))
        Draw::arrow(s, QStringLiteral("Relaiskolben ↓"), {P(A - 22, G::Partition2Bottom + 3), P(A - 22, g.relayTop() - 1)},
                    dark(Air::Circuit1), Black);
    if (s.extra(ArrowRelayUp)) {
        for (int x : {A - 48, A + 48})
            // Starting a little inside the partition: the space under the
            // piston is shallow.
            Draw::arrow(s, QStringLiteral("Relaiskolben ↑"), {P(x, G::Partition3Top - 4), P(x, g.relayBottom() + 1)},
                        dark(Air::Circuit2), Black);
    }
    if (s.extra(ArrowPistonUp)) {
        for (int x : {A - 49, A + 49})
            Draw::arrow(s, QStringLiteral("Kolben ↑"), {P(x, G::Partition1Top - 3), P(x, g.pistonBottom() + 1)},
                        dark(Air::Circuit1), Black);
    }
}

// ---- marks --------------------------------------------------------------

void drawMarks(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    // Rings wide and tall enough to leave an open gap inside them.
    auto ring = [&](const char *name, double top, double bottom, double rx, double margin = 7.0) {
        const double half = (bottom - top) / 2.0 + margin;
        const double cy = (top + bottom) / 2.0;
        Draw::markEllipse(s, QString::fromUtf8(name), QRectF(A - rx, cy - half, 2 * rx, 2 * half));
    };
    // An outlet ring stays inside the seat edges, clear of the dots that
    // end the Einlass leaders there.
    constexpr double OutletRing = 19;
    // An inlet ring passes outside the supply arrow's head and the dot of
    // the Einlass leader.
    constexpr double InletRing = 52;
    if (s.extra(MarkOutlet1))
        ring("Marke Auslass I", g.lipBottom(), g.disc1Top(), OutletRing);
    if (s.extra(MarkInlet1))
        ring("Marke Einlass I", G::Partition1Bottom, g.disc1Top(), InletRing, 13.0);
    if (s.extra(MarkOutlet2))
        ring("Marke Auslass II", g.relayLipBottom(), g.disc2Top(), OutletRing);
    if (s.extra(MarkInlet2))
        ring("Marke Einlass II", G::Partition3Bottom, g.disc2Top(), InletRing, 13.0);
    if (s.extra(MarkContact)) {
        for (int x : {A - G::PinOffset, A + G::PinOffset})
            Draw::markEllipse(s, QStringLiteral("Marke Anlage"), QRectF(x - 10, g.relayTop() - 7, 20, 14));
    }
    // The stop the relay piston has just come down on.
    if (s.label(LabelStop) && s.g->relayOnStop() && s.before && !s.before->relayOnStop()) {
        for (int side : {-1, 1}) {
            const double inner = A + side * G::StopInner, outer = A + side * G::StopOuter;
            Draw::markRect(s, QStringLiteral("Marke Anschlag"),
                           QRectF(std::min(inner, outer) - 3, G::stopTop() - 5, G::StopOuter - G::StopInner + 6,
                                  G::Partition3Top - 1 - (G::stopTop() - 5)),
                           3.0);
        }
    }
    if (s.extra(MarkRubber))
        Draw::markRect(s, QStringLiteral("Marke Gummifeder"),
                       QRectF(A - 30, g.plateTop() - 4, 60, g.pistonTop() - g.plateTop() + 8));
    // "0 bar" tags: white boxes with an orange frame.
    auto tag = [&](const QRectF &box) {
        QPainter &p = *s.p;
        p.fillRect(box, White);
        Draw::markRect(s, QStringLiteral("0 bar"), box, 2.0);
        Draw::text(s, box, Qt::AlignCenter, QStringLiteral("0 bar"), s.fonts->bold(11), Black);
    };
    if (s.extra(MarkControlZero))
        tag(QRectF(A - 36, G::Partition2Bottom + 3, 31, 16));
    // Beside the brake chamber behind the break, below the Auslass label,
    // so it does not read as the pressure at the outlet.
    if (s.extra(MarkLineZero))
        tag(QRectF(DropX - ChamberW / 2 - 40, portY(s.film->brokenCircuit) + AuslassDrop + 11, 36, 16));
}

// ---- labels -------------------------------------------------------------

// Einlass at the left, pointing at the fixed inlet seat; Auslass at the
// right, below its line, pointing into the valve at the exhaust seat, which
// moves with its piston. The Auslass leaders run inside the partition, so
// they never cross an open inlet gap.
void drawValveLabels(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    Draw::leader(s, QStringLiteral("Einlass I"), QPoint(LabelRight, G::Partition1Bottom - 8), true,
                 P(A - 26, G::Partition1Bottom - 3));
    Draw::leader(s, QStringLiteral("Einlass II"), QPoint(LabelRight, G::Partition3Bottom - 8), true,
                 P(A - 26, G::Partition3Bottom - 3));
    const int level1 = G::Port21Y + AuslassDrop, level2 = G::Port22Y + AuslassDrop;
    const double inside1 = (G::Partition1Top + G::Partition1Bottom) / 2.0;
    const double inside2 = (G::Partition3Top + G::Partition3Bottom) / 2.0;
    Draw::leader(s, QStringLiteral("Auslass I"), QPoint(LabelLeft, level1), false,
                 P(A + G::Stem1Half + 3, (g.lipBottom() + g.disc1Top()) / 2.0),
                 {P(G::BoreRight - 2, inside1), P(A + G::Seat1R - 3, inside1)});
    Draw::leader(s, QStringLiteral("Auslass II"), QPoint(LabelLeft, level2), false,
                 P(A + G::Stem2Half + 3, (g.relayLipBottom() + g.disc2Top()) / 2.0),
                 {P(G::BoreRight - 2, inside2), P(A + G::Seat2R - 3, inside2)});
}

void drawPortBoxes(const Scene &s)
{
    Draw::portBox(s, QStringLiteral("11"), QPoint(14, G::Port11Y));
    Draw::portBox(s, QStringLiteral("12"), QPoint(14, G::Port12Y));
    // Close to the wall, clear of the leak clouds further along the line.
    Draw::portBox(s, QStringLiteral("21"), QPoint(G::Right + 11, G::Port21Y - 16));
    Draw::portBox(s, QStringLiteral("22"), QPoint(G::Right + 11, G::Port22Y - 16));
    // Beside the outlet stub, above the caption strip.
    Draw::portBox(s, QStringLiteral("3"), QPoint(A + 34, G::HousingBottom + 9));
}

// The contact gap between the push pins and the relay piston, wherever the
// pins show in the control chamber; measured once it is wide enough for a
// readable double arrow.
void drawGapLabel(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const int gap = g.relayTop() - g.pinEnd();
    if (gap <= 0 || g.pinEnd() <= G::Partition2Bottom)
        return;
    const double x = A + G::PinOffset + 8.5;
    const double mid = (g.pinEnd() + g.relayTop()) / 2.0;
    QPainter &p = *s.p;
    if (gap >= 12) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Black, 1));
        p.setBrush(Black);
        p.drawLine(P(x, g.pinEnd() + 1), P(x, g.relayTop() - 1));
        p.drawLine(P(x - 4, g.pinEnd() + 0.5), P(A + G::PinOffset + G::PinHalf, g.pinEnd() + 0.5));
        for (const auto &[tip, dir] : {std::pair{double(g.pinEnd()), 1.0}, std::pair{double(g.relayTop()), -1.0}})
            p.drawPolygon(QPolygonF{P(x, tip), P(x - 2.5, tip + 5 * dir), P(x + 2.5, tip + 5 * dir)});
        p.restore();
        Draw::text(s, QRectF(A + 6, mid - 7, 29, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Spalt"),
                   s.fonts->regular(11), Black);
    } else {
        // Too narrow for the arrow: the word stands above the piston and
        // points at the gap.
        const double y = G::Partition2Bottom + 7.0;
        Draw::leader(s, QStringLiteral("Spalt"), QPoint(A + 6, int(y)), false, P(A + G::PinOffset - G::PinHalf - 2, mid));
    }
}

void drawPartLabels(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    constexpr int lx = LabelRight;
    if (s.label(LabelPlunger))
        Draw::leader(s, QStringLiteral("Stößel"), QPoint(lx, G::CapBottom + 6), true, P(A - 7, G::CapTop + 4));
    if (s.label(LabelRubber))
        Draw::leader(s, QStringLiteral("Gummifeder"), QPoint(lx, G::CapBottom + 22), true,
                     P(A - 19 - g.rubberSqueeze() / 2, (g.plateTop() + G::PlateHeight + g.pistonTop()) / 2.0));
    if (s.label(LabelUpperPiston))
        Draw::leader(s, QStringLiteral("Oberer Kolben"), QPoint(lx, G::PistonTop + 12), true, P(A - 46, g.pistonTop() + 5));
    if (s.label(LabelReturnSpring))
        Draw::leader(s, QStringLiteral("Rückstellfeder"), QPoint(lx, G::PistonTop + 40), true,
                     P(A - 32, (g.pistonBottom() + G::Partition1Top) / 2.0));
    if (s.label(LabelValveBody1))
        Draw::leader(s, QStringLiteral("Ventilkörper I"), QPoint(lx, G::Partition1Bottom + 14), true,
                     P(A - G::Disc1R + 3, g.disc1Top() + 5));
    if (s.label(LabelControl))
        Draw::leader(s, QStringLiteral("Steuerraum"), QPoint(lx, G::Partition2Bottom + 8), true,
                     P(G::BoreLeft + 6, (G::Partition2Bottom + g.relayTop()) / 2.0));
    if (s.label(LabelRelayPiston))
        Draw::leader(s, QStringLiteral("Relaiskolben"), QPoint(lx, G::RelayTop + 8), true, P(A - 53, g.relayTop() + 5));
    if (s.label(LabelValveBody2))
        Draw::leader(s, QStringLiteral("Ventilkörper II"), QPoint(lx, G::Partition4Top - 2), true,
                     P(A - G::Disc2R + 3, g.disc2Top() + 5));
    if (s.label(LabelExhaust))
        Draw::leader(s, QStringLiteral("Entlüftung"), QPoint(lx, G::HousingBottom + 4), true,
                     P(A - 13, G::HousingBottom + G::BottomSlab + 3));
    if (s.label(LabelStop))
        Draw::leader(s, QStringLiteral("Anschlag"), QPoint(lx, G::stopTop() - 7), true,
                     P(A - G::StopOuter + 1, G::stopTop() + 4));
}

} // namespace

// Back to front: air, lines and housing; the moving parts over them; then
// what explains the picture on top.
void ValveSection::draw(const Scene &s)
{
    QPainter &p = *s.p;
    const ValveGeometry &g = *s.g;
    s.check->setRegion(QStringLiteral("Ventilschnitt"), QRectF(0, 0, InstrumentPanel::Left - 3, s.film->height - 28 - 2));
    drawAir(s);
    drawSupplyLines(s);
    drawDeliveryLine(s, 1);
    drawDeliveryLine(s, 2);
    drawChamberLabel(s);
    drawWalls(p);
    drawSlabs(p);
    drawStops(p);
    drawControlBore(p, s.row->p21);
    drawHousingOutline(p);
    // From the bottom up, so a tube, stem or pin lies over the part below
    // that it reaches into.
    drawValveBody2(p, g);
    drawRelayPiston(p, g);
    drawValveBody1(p, g);
    drawUpperPiston(p, g);
    drawRubberAndPlunger(p, g);
    drawRelayBefore(s);
    drawPedal(s);
    drawLeak(s);
    registerGaps(s);
    drawFeedArrows(s);
    drawVentArrows(s);
    drawControlArrows(s);
    drawExtraArrows(s);
    drawMarks(s);
    drawValveLabels(s);
    drawPortBoxes(s);
    drawGapLabel(s);
    drawPartLabels(s);
}
