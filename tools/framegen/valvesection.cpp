#include "valvesection.h"

#include "framestyle.h"
#include "primitives.h"

#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace FrameStyle;

namespace {

using G = ValveGeometry;
using P = QPointF;

// The lines run right of the housing; between wall and line drop sit the
// Auslass labels and, above the line, the leak clouds.
// Far enough from the panel that a mark around a brake chamber stays whole.
constexpr int DropX = 295; // vertical part of lines 21 / 22
constexpr int LeakX = 272; // break on the broken line
constexpr int PipeHalf = 5;
// The brake chambers hang well below their lines, clear of the labels.
constexpr int Cylinder1Top = 216;
constexpr int Cylinder2Top = 344;
// Narrow enough that a mark around a chamber clears the instrument panel.
constexpr int ChamberW = 20;
constexpr int ChamberH = 26;
constexpr int RodFull = 16; // push rod travel at 8 bar

int portY(int circuit) { return circuit == 1 ? G::Port21Y : G::Port22Y; }
int chamberTop(int circuit) { return circuit == 1 ? Cylinder1Top : Cylinder2Top; }
int rodTravel(double bar) { return int(std::lround(std::clamp(bar, 0.0, 8.0) / 8.0 * RodFull)); }

void drawAir(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const FrameRow &r = *s.row;
    QPainter &p = *s.p;
    const int x0 = G::Axis - G::BoreR;
    const int w = 2 * G::BoreR;
    // Circuit I delivery space under the upper piston, down into the seat.
    airRect(p, QRect(x0, g.pistonBottom(), w, G::Partition1Top - g.pistonBottom()), Air::Circuit1, r.p21);
    airRect(p, QRect(G::Axis - G::Seat1R, G::Partition1Top, 2 * G::Seat1R, G::Partition1Bottom - G::Partition1Top),
            Air::Circuit1, r.p21);
    // Supply I around valve body I; the open inlet gap holds the supply air
    // that passes it.
    airRect(p, QRect(x0, G::Partition1Bottom, w, G::Partition2Top - G::Partition1Bottom), Air::Supply, r.p11);
    // Control chamber: circuit I pressure.
    airRect(p, QRect(x0, G::Partition2Bottom, w, g.relayTop() - G::Partition2Bottom), Air::Circuit1, r.p21);
    // Circuit II delivery space.
    airRect(p, QRect(x0, g.relayBottom(), w, G::Partition3Top - g.relayBottom()), Air::Circuit2, r.p22);
    airRect(p, QRect(G::Axis - G::Seat2R, G::Partition3Top, 2 * G::Seat2R, G::Partition3Bottom - G::Partition3Top),
            Air::Circuit2, r.p22);
    airRect(p, QRect(x0, G::Partition3Bottom, w, G::Partition4Top - G::Partition3Bottom), Air::Supply, r.p12);
    // The exhaust space above port 3 stays white (atmosphere).
}

void brakeChamber(const Scene &s, int circuit)
{
    QPainter &p = *s.p;
    const Air air = circuit == 1 ? Air::Circuit1 : Air::Circuit2;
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

void drawLines(const Scene &s)
{
    const FrameRow &r = *s.row;
    QPainter &p = *s.p;
    auto outlineH = [&](int x1, int x2, int y) {
        p.setPen(QPen(Black, 1));
        p.drawLine(x1, y - PipeHalf - 1, x2, y - PipeHalf - 1);
        p.drawLine(x1, y + PipeHalf, x2, y + PipeHalf);
    };
    // Supply lines from the reservoirs, entering at the left.
    for (const auto &[y, bar] : {std::pair{G::Port11Y, r.p11}, std::pair{G::Port12Y, r.p12}}) {
        airRect(p, QRect(0, y - PipeHalf, G::Left + G::Wall, 2 * PipeHalf), Air::Supply, bar);
        outlineH(0, G::Left, y);
    }
    // Delivery lines to the brake chambers at the right.
    for (int circuit : {1, 2}) {
        const int y = portY(circuit);
        const Air air = circuit == 1 ? Air::Circuit1 : Air::Circuit2;
        const double bar = circuit == 1 ? r.p21 : r.p22;
        const int top = chamberTop(circuit);
        airRect(p, QRect(G::Right - G::Wall, y - PipeHalf, DropX + PipeHalf - (G::Right - G::Wall), 2 * PipeHalf), air, bar);
        airRect(p, QRect(DropX - PipeHalf, y - PipeHalf, 2 * PipeHalf, top - (y - PipeHalf)), air, bar);
        p.setPen(QPen(Black, 1));
        p.drawLine(G::Right, y - PipeHalf - 1, DropX + PipeHalf, y - PipeHalf - 1);
        p.drawLine(G::Right, y + PipeHalf, DropX - PipeHalf - 1, y + PipeHalf);
        p.drawLine(DropX + PipeHalf, y - PipeHalf - 1, DropX + PipeHalf, top);
        p.drawLine(DropX - PipeHalf - 1, y + PipeHalf, DropX - PipeHalf - 1, top);
        brakeChamber(s, circuit);
    }
    // Beside the upper chamber: below it the clouds of a broken line 22 rise.
    if (s.label(LabelBrakeChambers))
        Draw::text(s, QRectF(G::Right + 2, Cylinder1Top + 26, DropX - 19 - G::Right - 2, 28), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Brems-\nzylinder"), s.fonts->regular(11), Black);
}

void drawHousing(const Scene &s)
{
    QPainter &p = *s.p;
    const int a = G::Axis;
    const int bl = a - G::BoreR, br = a + G::BoreR;
    const int pinL1 = a - G::PinOffset - 3, pinL2 = a - G::PinOffset + 3;
    const int pinR1 = a + G::PinOffset - 3, pinR2 = a + G::PinOffset + 3;
    auto span = [&](int x1, int x2, int y1, int y2) { housingRect(p, QRect(x1, y1, x2 - x1, y2 - y1)); };

    // Outer walls, pierced by the ports.
    const int wallBottom = G::HousingBottom;
    auto wall = [&](int x, std::initializer_list<int> ports) {
        int y = G::CapTop;
        for (int py : ports) {
            span(x, x + G::Wall, y, py - PipeHalf);
            y = py + PipeHalf;
        }
        span(x, x + G::Wall, y, wallBottom);
    };
    wall(G::Left, {G::Port11Y, G::Port12Y});
    wall(br, {G::Port21Y, G::Port22Y});
    // Cap, partitions and bottom, each a row of solid spans around its bores.
    struct Slab { int y1, y2; QList<std::pair<int, int>> spans; };
    const QList<Slab> slabs{
        {G::CapTop, G::CapBottom, {{G::Left, a - 7}, {a + 7, G::Right}}},
        {G::Partition1Top, G::Partition1Bottom, {{bl, pinL1}, {pinL2, a - G::Seat1R}, {a + G::Seat1R, pinR1}, {pinR2, br}}},
        {G::Partition2Top, G::Partition2Bottom, {{bl, pinL1}, {pinL2, a - 5}, {a + 5, pinR1}, {pinR2, br}}},
        {G::Partition3Top, G::Partition3Bottom, {{bl, a - G::Seat2R}, {a + G::Seat2R, br}}},
        {G::Partition4Top, G::Partition4Bottom, {{bl, a - 11}, {a + 11, br}}},
        {G::HousingBottom, G::HousingBottom + 8, {{G::Left, a - 10}, {a + 10, G::Right}}},
    };
    for (const Slab &slab : slabs)
        for (const auto &[x1, x2] : slab.spans)
            span(x1, x2, slab.y1, slab.y2);
    span(a - 18, a - 10, G::HousingBottom + 8, G::HousingBottom + 13);
    span(a + 10, a + 18, G::HousingBottom + 8, G::HousingBottom + 13);

    // Seals where pins and tube pass the partitions.
    for (int y : {G::Partition1Top + 3, G::Partition2Top + 3}) {
        for (int x : {pinL1 - 2, pinL2, pinR1 - 2, pinR2})
            p.fillRect(QRect(x, y, 2, 4), Rubber);
    }
    p.fillRect(QRect(a - 7, G::Partition2Top + 3, 2, 4), Rubber);
    p.fillRect(QRect(a + 5, G::Partition2Top + 3, 2, 4), Rubber);

    // Bore from the circuit I space down to the control chamber, in the right wall.
    const Air c1 = Air::Circuit1;
    const int cx1 = br + 4, cx2 = br + 10;
    airRect(*s.p, QRect(cx1, G::Port21Y, cx2 - cx1, G::Partition2Bottom + 10 - G::Port21Y), c1, s.row->p21);
    airRect(*s.p, QRect(br, G::Partition2Bottom + 4, cx2 - br, 6), c1, s.row->p21);
    p.setPen(QPen(Black, 1));
    p.drawLine(cx1 - 1, G::Port21Y + PipeHalf, cx1 - 1, G::Partition2Bottom + 3);
    p.drawLine(cx2, G::Port21Y + PipeHalf, cx2, G::Partition2Bottom + 10);
    p.drawLine(br, G::Partition2Bottom + 10, cx2, G::Partition2Bottom + 10);

    // Outline of the housing: every edge that borders air.
    p.setPen(QPen(Black, 1));
    p.setBrush(Qt::NoBrush);
    for (qsizetype i = 0; i < slabs.size(); ++i) {
        const Slab &slab = slabs[i];
        for (const auto &[x1, x2] : slab.spans) {
            p.drawLine(x1, slab.y1, x2 - 1, slab.y1);
            p.drawLine(x1, slab.y2 - 1, x2 - 1, slab.y2 - 1);
            if (x1 != bl && x1 != G::Left)
                p.drawLine(x1, slab.y1, x1, slab.y2 - 1);
            if (x2 != br && x2 != G::Right)
                p.drawLine(x2 - 1, slab.y1, x2 - 1, slab.y2 - 1);
        }
        if (i + 1 == slabs.size())
            break;
        // Inner wall faces down to the next slab, open where a port or the
        // control bore passes.
        const int from = slab.y2, to = slabs[i + 1].y1 - 1;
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
    p.drawLine(G::Left, G::CapTop, G::Right - 1, G::CapTop);
    p.drawLine(G::Left, G::HousingBottom + 7, a - 10, G::HousingBottom + 7);
    p.drawLine(a + 10, G::HousingBottom + 7, G::Right - 1, G::HousingBottom + 7);
    auto vline = [&](int x, std::initializer_list<int> ports) {
        int y = G::CapTop;
        for (int py : ports) {
            p.drawLine(x, y, x, py - PipeHalf - 1);
            y = py + PipeHalf;
        }
        p.drawLine(x, y, x, G::HousingBottom + 7);
    };
    vline(G::Left, {G::Port11Y, G::Port12Y});
    vline(G::Right - 1, {G::Port21Y, G::Port22Y});
}

void drawParts(const Scene &s)
{
    QPainter &p = *s.p;
    const ValveGeometry &g = *s.g;
    const int a = G::Axis;

    // Valve body II: disc with a rubber face and a hollow tube to port 3.
    const int d2 = g.disc2Top();
    const int tube2Bottom = G::HousingBottom - 6 + g.body2Travel();
    partRect(p, QRect(a - 11, d2 + G::DiscHeight - 1, 22, tube2Bottom - d2 - G::DiscHeight + 1));
    partRect(p, QRect(a - G::Disc2R, d2, 2 * G::Disc2R, G::DiscHeight));
    p.fillRect(QRect(a - G::Disc2R + 1, d2, 2 * G::Disc2R - 2, 2), Rubber);
    p.fillRect(QRect(a - 7, d2, 14, tube2Bottom - d2), White);
    Draw::spring(p, a - 20, d2 + G::DiscHeight, G::Partition4Top, 5, 3);
    Draw::spring(p, a + 20, d2 + G::DiscHeight, G::Partition4Top, 5, 3);

    // Relay piston with its hollow stem; its lower end is exhaust seat II.
    const int rt = g.relayTop();
    const int lip2 = g.relayLipBottom();
    Draw::spring(p, a - 34, g.relayBottom(), G::Partition3Top, 6, 2);
    Draw::spring(p, a + 34, g.relayBottom(), G::Partition3Top, 6, 2);
    partRect(p, QRect(a - 11, g.relayBottom() - 1, 22, lip2 - g.relayBottom() + 1));
    partRect(p, QRect(a - G::BoreR + 1, rt, 2 * G::BoreR - 2, G::PistonHeight));
    p.fillRect(QRect(a - 7, g.relayBottom(), 14, lip2 - g.relayBottom()), White);
    // Seal ring of the relay piston.
    p.fillRect(QRect(a - G::BoreR + 1, rt + 4, 3, 4), Rubber);
    p.fillRect(QRect(a + G::BoreR - 4, rt + 4, 3, 4), Rubber);

    // Valve body I: disc with a rubber face; its tube runs through the
    // relay piston and vents circuit I to port 3.
    const int d1 = g.disc1Top();
    const int tube1Bottom = lip2 + 8 + g.body1Travel() - g.relayTravel();
    const int tubeEnd = std::max(tube1Bottom, g.relayBottom() + 6);
    Draw::spring(p, a - 16, d1 + G::DiscHeight, G::Partition2Top, 5, 3);
    Draw::spring(p, a + 16, d1 + G::DiscHeight, G::Partition2Top, 5, 3);
    partRect(p, QRect(a - 5, d1 + G::DiscHeight - 1, 10, tubeEnd - d1 - G::DiscHeight + 1));
    partRect(p, QRect(a - G::Disc1R, d1, 2 * G::Disc1R, G::DiscHeight));
    p.fillRect(QRect(a - G::Disc1R + 1, d1, 2 * G::Disc1R - 2, 2), Rubber);
    p.fillRect(QRect(a - 2, d1, 4, tubeEnd - d1 - 1), White);

    // Upper piston with its stem (exhaust seat I at the lower end) and the
    // two push pins that reach down to the relay piston after extra travel.
    const int pt = g.pistonTop();
    const int pb = g.pistonBottom();
    Draw::spring(p, a - 26, pb, G::Partition1Top, 6, 3);
    Draw::spring(p, a + 26, pb, G::Partition1Top, 6, 3);
    for (int x : {a - G::PinOffset, a + G::PinOffset})
        partRect(p, QRect(x - 3, pb - 1, 6, g.pinEnd() - pb + 1));
    partRect(p, QRect(a - 10, pb - 1, 20, g.lipBottom() - pb + 1));
    partRect(p, QRect(a - G::BoreR + 1, pt, 2 * G::BoreR - 2, G::PistonHeight));
    p.fillRect(QRect(a - G::BoreR + 1, pt + 4, 3, 4), Rubber);
    p.fillRect(QRect(a + G::BoreR - 4, pt + 4, 3, 4), Rubber);

    // Rubber spring between plunger plate and piston; it bulges when squeezed.
    const int plate = g.plateTop();
    const int rubberTop = plate + G::PlateHeight;
    const int bulge = g.rubberSqueeze() / 2;
    p.fillRect(QRect(a - 18 - bulge, rubberTop, 36 + 2 * bulge, pt - rubberTop), Rubber);
    // Plunger plate and rod.
    partRect(p, QRect(a - 6, g.plungerTop(), 12, plate - g.plungerTop() + 1));
    partRect(p, QRect(a - 22, plate, 44, G::PlateHeight));
}
void drawPedal(const Scene &s)
{
    QPainter &p = *s.p;
    const ValveGeometry &g = *s.g;
    const QPointF pivot = g.leverPivot();
    const QPointF end = g.leverEnd();
    const QPointF d = (end - pivot) / G::LeverLength;
    housingRect(p, QRect(16, G::CapTop, G::Left - 16, 10));
    p.setPen(QPen(Black, 1));
    p.drawRect(QRect(16, G::CapTop, G::Left - 16, 9));
    housingRect(p, QRect(24, int(pivot.y()), 12, G::CapTop - int(pivot.y())));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Black, G::LeverWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot, end);
    p.setPen(QPen(Steel, G::LeverWidth - 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot, end);
    // Foot pad.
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
        QPointF at = pivot + d * 200.0 + n * 24.0;
        if (at.y() + 7 > G::CapTop - 2)
            at = pivot + d * 200.0 - n * 22.0;
        Draw::text(s, QRectF(at.x() - 40, at.y() - 14, 80, 14), Qt::AlignCenter, QStringLiteral("Bremspedal"),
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

// Open seats and the contact gap: the layout keeps them in sight.
void registerGaps(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const int a = G::Axis;
    auto seat = [&](const char *name, int x1, int x2, int y1, int y2) {
        s.check->gap(QString::fromUtf8(name), QRectF(x1, y1, x2 - x1, y2 - y1), y2 - y1, G::MinOpening);
    };
    // An inlet opens between the seat edge and the rim of its valve body,
    // on both sides of the axis.
    if (g.inlet1Open()) {
        seat("Einlass I", a - G::Disc1R, a - G::Seat1R, G::Partition1Bottom, g.disc1Top());
        seat("Einlass I", a + G::Seat1R, a + G::Disc1R, G::Partition1Bottom, g.disc1Top());
    }
    if (g.outlet1Open())
        seat("Auslass I", a - 10, a + 10, g.lipBottom(), g.disc1Top());
    if (g.inlet2Open()) {
        seat("Einlass II", a - G::Disc2R, a - G::Seat2R, G::Partition3Bottom, g.disc2Top());
        seat("Einlass II", a + G::Seat2R, a + G::Disc2R, G::Partition3Bottom, g.disc2Top());
    }
    if (g.outlet2Open())
        seat("Auslass II", a - 11, a + 11, g.relayLipBottom(), g.disc2Top());
    const int contact = g.relayTop() - g.pinEnd();
    if (contact > 0) {
        for (int x : {a - G::PinOffset, a + G::PinOffset})
            s.check->gap(QStringLiteral("Spalt"), QRectF(x - 3, g.pinEnd(), 6, contact), contact, 0);
    }
}

void drawArrows(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const FrameContent &c = *s.content;
    const int a = G::Axis;
    const int br = a + G::BoreR;
    const QColor c1 = dark(Air::Circuit1), c2 = dark(Air::Circuit2), sup = dark(Air::Supply);
    const int broken = s.film->brokenCircuit;

    // Supply air comes in at the left port and runs up to the open inlet
    // gap, ending beside it; from the seat it goes out to the delivery port
    // and, on the broken line, on to the break.
    auto feed = [&](int circuit) {
        const int supplyY = circuit == 1 ? G::Port11Y : G::Port12Y;
        const int seatY = circuit == 1 ? G::Partition1Bottom : G::Partition3Bottom;
        const int discTop = circuit == 1 ? g.disc1Top() : g.disc2Top();
        const int outY = portY(circuit);
        const QColor colour = circuit == 1 ? c1 : c2;
        const QString n = circuit == 1 ? QStringLiteral("11 → 21") : QStringLiteral("12 → 22");
        const double gapMid = (seatY + discTop) / 2.0;
        Draw::arrow(s, n, {P(32, supplyY), P(G::Left + 8, supplyY)}, sup, Black);
        Draw::arrow(s, n, {P(a - 51, gapMid + 19), P(a - 33, gapMid + 1)}, sup, Black);
        const double end = broken == circuit ? LeakX - 5 : G::Right + 14;
        // Start in the space under the piston, not over its lower edge: the
        // space is shallow under the relay piston and under the upper piston
        // at full travel.
        const double startY = circuit == 1 ? std::max(outY - 2.0, (g.pistonBottom() + G::Partition1Top) / 2.0)
                                           : (g.relayBottom() + G::Partition3Top) / 2.0;
        Draw::arrow(s, n, {P(a + 18, startY), P(end, outY)}, colour, Black);
    };
    if (c.feed1)
        feed(1);
    if (c.feed2)
        feed(2);
    // On the broken line the air runs to the break even once the inlet no
    // longer counts as feeding (it always does: the line stays at 0 bar).
    if (c.toBreak && !(broken == 1 ? c.feed1 : c.feed2)) {
        const int y = portY(broken);
        Draw::arrow(s, QStringLiteral("zum Bruch"), {P(G::Right + 4, y), P(LeakX - 5, y)}, broken == 1 ? c1 : c2, Black);
    }

    // Exhaust: back from the brake along the line, down beside the stem to
    // the open exhaust seat, through the hollow valve bodies out at 3. White
    // with a dark outline, so the arrows stay visible on pale air.
    bool exitDrawn = false;
    auto exit = [&](const QColor &outline) {
        if (exitDrawn)
            return;
        exitDrawn = true;
        Draw::arrow(s, QStringLiteral("→ 3"), {P(a, g.disc2Top() + 12), P(a, G::HousingBottom + 14)}, White, outline);
    };
    if (c.vent1) {
        const QColor outline = dark(Air::Circuit1);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(DropX - 14, G::Port21Y), P(G::Right + 2, G::Port21Y)}, White, outline);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(a - 16, g.pistonBottom() + 4), P(a - 16, (g.lipBottom() + g.disc1Top()) / 2.0)},
                    White, outline);
        Draw::arrow(s, QStringLiteral("21 → 3"), {P(a, g.disc1Top() + 12), P(a, g.relayTop() - 3)}, White, outline);
        exit(outline);
    }
    if (c.vent2) {
        const QColor outline = dark(Air::Circuit2);
        Draw::arrow(s, QStringLiteral("22 → 3"), {P(DropX - 14, G::Port22Y), P(G::Right + 2, G::Port22Y)}, White, outline);
        // Down into the seat bore, ending above it: at the seat it would
        // run into the Einlass II leader.
        Draw::arrow(s, QStringLiteral("22 → 3"), {P(a - 17, g.relayBottom() + 3), P(a - 17, G::Partition3Top - 1)}, White,
                    outline);
        exit(outline);
    }

    if (s.extra(ArrowControlFeed)) {
        // Into the chamber, stopping short of the push pin beside the wall.
        Draw::arrow(s, QStringLiteral("21 → Steuerraum"),
                    {P(br + 7, G::Port21Y + 20), P(br + 7, G::Partition2Bottom + 7), P(br - 9, G::Partition2Bottom + 7)}, c1,
                    Black);
        Draw::arrow(s, QStringLiteral("Steuerdruck"), {P(a - 22, G::Partition2Bottom + 6), P(a - 22, g.relayTop() - 2)}, c1, Black);
    }
    if (s.extra(ArrowControlVent))
        Draw::arrow(s, QStringLiteral("Steuerraum → 21"), {P(br + 7, G::Partition2Bottom + 4), P(br + 7, G::Port21Y + 20)},
                    White, dark(Air::Circuit1));
    if (s.extra(ArrowPlungerDown))
        Draw::arrow(s, QStringLiteral("Stößel"), {P(a + 17, g.plungerTop() + 1), P(a + 17, G::CapTop - 2)}, MarkOrange, Black);
    // Left of the tube: the right half of the control chamber holds the gap mark.
    if (s.extra(ArrowRelayDown))
        Draw::arrow(s, QStringLiteral("Relaiskolben ↓"), {P(a - 22, G::Partition2Bottom + 4), P(a - 22, g.relayTop() - 1)}, c1,
                    Black);
    if (s.extra(ArrowRelayUp)) {
        for (int x : {a - 46, a + 46})
            // Starting a little inside the partition: the space under the
            // piston is shallow; above the Einlass II leader.
            Draw::arrow(s, QStringLiteral("Relaiskolben ↑"), {P(x, G::Partition3Top + 2), P(x, g.relayBottom() + 1)}, c2, Black);
    }
    if (s.extra(ArrowPistonUp)) {
        for (int x : {a - 49, a + 49})
            Draw::arrow(s, QStringLiteral("Kolben ↑"), {P(x, G::Partition1Top - 3), P(x, g.pistonBottom() + 1)}, c1, Black);
    }
}

void drawMarks(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const int a = G::Axis;
    // Rings wide and tall enough to leave an open gap inside them.
    auto ring = [&](const char *name, double top, double bottom, double rx) {
        const double half = (bottom - top) / 2.0 + 7.0;
        const double cy = (top + bottom) / 2.0;
        Draw::markEllipse(s, QString::fromUtf8(name), QRectF(a - rx, cy - half, 2 * rx, 2 * half));
    };
    // An outlet ring stays inside the seat edges, clear of the dots that
    // end the Einlass leaders there.
    constexpr double OutletRing = 19;
    if (s.extra(MarkOutlet1))
        ring("Marke Auslass I", g.lipBottom(), g.disc1Top(), OutletRing);
    if (s.extra(MarkInlet1))
        ring("Marke Einlass I", G::Partition1Bottom, g.disc1Top(), 48);
    if (s.extra(MarkOutlet2))
        ring("Marke Auslass II", g.relayLipBottom(), g.disc2Top(), OutletRing);
    if (s.extra(MarkInlet2))
        ring("Marke Einlass II", G::Partition3Bottom, g.disc2Top(), 48);
    if (s.extra(MarkContact)) {
        for (int x : {a - G::PinOffset, a + G::PinOffset})
            Draw::markEllipse(s, QStringLiteral("Marke Anlage"), QRectF(x - 10, g.relayTop() - 7, 20, 14));
    }
    if (s.extra(MarkRubber))
        Draw::markRect(s, QStringLiteral("Marke Gummifeder"),
                       QRectF(a - 30, g.plateTop() - 4, 60, g.pistonTop() - g.plateTop() + 8));
    // "0 bar" tags: white boxes with an orange frame.
    auto tag = [&](const QRectF &box) {
        QPainter &p = *s.p;
        p.fillRect(box, White);
        Draw::markRect(s, QStringLiteral("0 bar"), box, 2.0);
        Draw::text(s, box, Qt::AlignCenter, QStringLiteral("0 bar"), s.fonts->bold(11), Black);
    };
    if (s.extra(MarkControlZero))
        tag(QRectF(a - 36, G::Partition2Bottom + 5, 31, 16));
    // Beside the brake chamber behind the break, well below the Auslass
    // label, so it does not read as the pressure at the outlet.
    if (s.extra(MarkLineZero))
        tag(QRectF(DropX - ChamberW / 2 - 39, portY(s.film->brokenCircuit) + 31, 36, 16));
}

void drawLabels(const Scene &s)
{
    const ValveGeometry &g = *s.g;
    const int a = G::Axis;
    const int lx = 90; // right edge of the left-hand labels
    const int rx = G::Right + 2; // left edge of the right-hand labels

    // Valve labels and port numbers are always there. Einlass at the left,
    // pointing at the fixed inlet seat; Auslass at the right, pointing into
    // the valve at the exhaust seat, which moves with its piston.
    Draw::leader(s, QStringLiteral("Einlass I"), QPoint(lx, G::Partition1Bottom - 8), true,
                 P(a - 26, G::Partition1Bottom - 3));
    Draw::leader(s, QStringLiteral("Einlass II"), QPoint(lx, G::Partition3Bottom - 8), true,
                 P(a - 26, G::Partition3Bottom - 3));
    // The leaders reach the seat over the inlet gap, never across it.
    const int level1 = G::Port21Y + 13, level2 = G::Port22Y + 13;
    Draw::leader(s, QStringLiteral("Auslass I"), QPoint(rx, level1), false, P(a + 13, (g.lipBottom() + g.disc1Top()) / 2.0),
                 {P(a + 19, level1 + 0.5)});
    Draw::leader(s, QStringLiteral("Auslass II"), QPoint(rx, level2), false,
                 P(a + 14, (g.relayLipBottom() + g.disc2Top()) / 2.0), {P(a + 19, level2 + 0.5)});

    Draw::portBox(s, QStringLiteral("11"), QPoint(14, G::Port11Y));
    Draw::portBox(s, QStringLiteral("12"), QPoint(14, G::Port12Y));
    // Close to the wall, clear of the leak clouds further along the line.
    Draw::portBox(s, QStringLiteral("21"), QPoint(G::Right + 11, G::Port21Y - 16));
    Draw::portBox(s, QStringLiteral("22"), QPoint(G::Right + 11, G::Port22Y - 16));
    Draw::portBox(s, QStringLiteral("3"), QPoint(a + 32, G::HousingBottom + 11));

    // The contact gap between the push pins and the relay piston, measured
    // once it is wide enough for a readable double arrow.
    const int gap = g.relayTop() - g.pinEnd();
    if (gap >= 12) {
        QPainter &p = *s.p;
        const double x = a + G::PinOffset + 8.5;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Black, 1));
        p.setBrush(Black);
        p.drawLine(P(x, g.pinEnd() + 1), P(x, g.relayTop() - 1));
        p.drawLine(P(x - 4, g.pinEnd() + 0.5), P(a + G::PinOffset + 3, g.pinEnd() + 0.5));
        for (const auto &[tip, dir] : {std::pair{double(g.pinEnd()), 1.0}, std::pair{double(g.relayTop()), -1.0}})
            p.drawPolygon(QPolygonF{P(x, tip), P(x - 2.5, tip + 5 * dir), P(x + 2.5, tip + 5 * dir)});
        p.restore();
        Draw::text(s, QRectF(a + 6, (g.pinEnd() + g.relayTop()) / 2.0 - 7, 29, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Spalt"), s.fonts->regular(11), Black);
    }

    if (s.label(LabelPlunger))
        Draw::leader(s, QStringLiteral("Stößel"), QPoint(lx, 118), true, P(a - 7, G::CapTop + 5));
    if (s.label(LabelRubber))
        Draw::leader(s, QStringLiteral("Gummifeder"), QPoint(lx, 135), true,
                     P(a - 19 - g.rubberSqueeze() / 2, (g.plateTop() + G::PlateHeight + g.pistonTop()) / 2.0));
    if (s.label(LabelUpperPiston))
        Draw::leader(s, QStringLiteral("Oberer Kolben"), QPoint(lx, 153), true, P(a - 46, g.pistonTop() + 6));
    if (s.label(LabelReturnSpring))
        Draw::leader(s, QStringLiteral("Rückstellfeder"), QPoint(lx, 176), true,
                     P(a - 32, (g.pistonBottom() + G::Partition1Top) / 2.0));
    if (s.label(LabelValveBody1))
        Draw::leader(s, QStringLiteral("Ventilkörper I"), QPoint(lx, 218), true, P(a - G::Disc1R + 3, g.disc1Top() + 5));
    if (s.label(LabelControl))
        Draw::leader(s, QStringLiteral("Steuerraum"), QPoint(lx, 268), true,
                     P(a - G::BoreR + 6, (G::Partition2Bottom + g.relayTop()) / 2.0));
    if (s.label(LabelRelayPiston))
        Draw::leader(s, QStringLiteral("Relaiskolben"), QPoint(lx, 296), true, P(a - 48, g.relayTop() + 6));
    if (s.label(LabelValveBody2))
        Draw::leader(s, QStringLiteral("Ventilkörper II"), QPoint(lx, 369), true, P(a - G::Disc2R + 3, g.disc2Top() + 5));
    if (s.label(LabelExhaust))
        Draw::leader(s, QStringLiteral("Entlüftung"), QPoint(lx, 385), true, P(a - 13, G::HousingBottom + 11));
}

} // namespace

void ValveSection::draw(const Scene &s)
{
    drawAir(s);
    drawLines(s);
    drawHousing(s);
    drawParts(s);
    drawPedal(s);
    drawLeak(s);
    registerGaps(s);
    drawArrows(s);
    drawMarks(s);
    drawLabels(s);
}
