/*
 * Draws the right-hand instrument panel of a frame: a grey field from InstrumentPanel::Left to the
 * picture's right edge, then six blocks at fixed tops (delivery gauges, supply bars with warning
 * line, lamps, pedal travel, seat status box, legend). Each block reads the Scene: pressures and
 * pedal from the frame row, the broken circuit and height from the film, lamps and seat states
 * from the computed content, and optional marks from the extras. Text, needles, marks and boxes
 * are reported to the layout check while drawing, so the panel's region has to be set before any
 * block is drawn.
 */
#include "instrumentpanel.h"

#include "framestyle.h"
#include "primitives.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace FrameStyle;

namespace {

using P = QPointF;

// Horizontal extent shared by every block: from the panel's left edge to 4 px short of the picture
// width.
constexpr int X0 = InstrumentPanel::Left;
constexpr int X1 = FrameTables::PictureWidth - 4;

// Top of each block; the blocks are stacked without overlap.
constexpr int GaugeTop = 2;
// Each top sits below the previous block's last drawn row; for example the status box ends at 279
// + 4 * 18 + 4 = 355, which is LegendTop.
constexpr int SupplyTop = 118;
constexpr int PedalTop = 233;
constexpr int StatusTop = 279;
constexpr int LegendTop = 355;

// Supply bars: 0-10 bar over the full width right of the refill arrow.
constexpr int BarX = X0 + 24;
constexpr int BarW = X1 - BarX;
constexpr int BarH = 10;
constexpr int BarRow = 26; // name row plus bar
// The warning line's x, placed like the bar fill, as WarningBar tenths of BarW right of BarX,
// rounded to a whole pixel so it lines up with the integer bar rectangles.
int warningX() { return BarX + int(std::lround(BarW * WarningBar / 10.0)); }

// A dial with its numbers outside the ring, so the needle can reach the
// ticks without covering the number it points at.
void gauge(const Scene &s, P centre, const QString &title, double bar, Air air)
{
    QPainter &p = *s.p;
    constexpr double R = 25; // dial
    constexpr double NumberR = R + 8;
    Draw::text(s, QRectF(centre.x() - 48, GaugeTop + 15, 96, 14), Qt::AlignCenter, title, s.fonts->bold(11), Black);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Black, 2));
    p.setBrush(White);
    p.drawEllipse(centre, R, R);
    auto at = [&](double value, double radius) {
        // 0 bar sits at 225 degrees and each bar takes 27 degrees off, so 10 bar lands at -45
        // degrees: a 270 degree sweep with 5 bar straight up. The sine is negated because screen y
        // grows downwards.
        const double angle = qDegreesToRadians(225.0 - 27.0 * value);
        return centre + P(std::cos(angle), -std::sin(angle)) * radius;
    };
    // Scale 0-10 bar: a tick per bar, numbers on the even ones.
    for (int v = 0; v <= 10; ++v) {
        p.setPen(QPen(Black, v % 2 == 0 ? 1.6 : 1.0));
        p.drawLine(at(v, R - 2), at(v, v % 2 == 0 ? R - 8 : R - 6));
    }
    const QFont numberFont = s.fonts->regular(11);
    const QFontMetricsF fm(numberFont);
    p.setFont(numberFont);
    p.setPen(Black);
    for (int v = 0; v <= 10; v += 2) {
        const QString text = QString::number(v);
        const P c = at(v, NumberR);
        const double w = fm.horizontalAdvance(text);
        // Shifting the baseline by half of ascent minus descent centres the glyphs vertically on
        // the point c.
        p.drawText(P(c.x() - w / 2.0, c.y() + (fm.ascent() - fm.descent()) / 2.0), text);
        // The reported box covers roughly the glyph body around c, not the full line height, so
        // numbers close to the ring do not count as colliding with it.
        s.check->text(text, QRectF(c.x() - w / 2.0, c.y() - fm.ascent() / 2.0 - 1, w, fm.ascent()), numberFont.pixelSize());
    }
    // A wide black stroke to R - 4 is drawn first and a thinner coloured one to R - 5 over it, so
    // the circuit colour shows with a black outline and a black tip.
    const P tip = at(bar, R - 4);
    p.setPen(QPen(Black, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
    p.setPen(QPen(strong(air), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, at(bar, R - 5));
    p.setPen(QPen(Black, 1));
    p.setBrush(Black);
    p.drawEllipse(centre, 3.5, 3.5);
    p.restore();
    // The needle is rebuilt as a path stroked with the same width and cap as the black pen, so the
    // layout check sees the shape actually drawn.
    QPainterPath needle;
    needle.moveTo(centre);
    needle.lineTo(tip);
    QPainterPathStroker st;
    st.setWidth(4.5);
    st.setCapStyle(Qt::RoundCap);
    s.check->needle(title, st.createStroke(needle));
    Draw::text(s, QRectF(centre.x() - 45, centre.y() + R + 3, 90, 14), Qt::AlignCenter,
               barText(bar) + QStringLiteral(" bar"), s.fonts->bold(12), dark(air));
}

// The delivery pressure, as a test gauge on each line would show it.
void drawGauges(const Scene &s)
{
    Draw::text(s, QRectF(X0 + 2, GaugeTop, X1 - X0 - 2, 14), Qt::AlignCenter, QStringLiteral("Bremsdruck"), s.fonts->bold(12),
               Black);
    // The two dial centres are 96 px apart, leaving room for each 96 px wide title box.
    gauge(s, P(X0 + 47, GaugeTop + 70), QStringLiteral("Kreis I (21)"), s.row->p21, Air::Circuit1);
    gauge(s, P(X0 + 143, GaugeTop + 70), QStringLiteral("Kreis II (22)"), s.row->p22, Air::Circuit2);
}

// What the driver's reservoir gauge in the cab shows, with the warning line.
void drawSupply(const Scene &s)
{
    QPainter &p = *s.p;
    const FrameRow &r = *s.row;
    Draw::text(s, QRectF(X0 + 2, SupplyTop, X1 - X0 - 2, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vorratsdruck (Fahrerhaus)"), s.fonts->bold(12), Black);
    // Compared against the circuit numbers 1 and 2 below; any other value marks no row.
    const int broken = s.film->brokenCircuit;
    const int wx = warningX();
    const bool warn = s.extra(MarkWarning);
    for (int circuit : {1, 2}) {
        const double bar = circuit == 1 ? r.p11 : r.p12;
        // Circuit 1's name row is at SupplyTop + 16 and circuit 2's one BarRow lower; the bar sits
        // 14 px below its name row.
        const int top = SupplyTop + 16 + (circuit - 1) * BarRow;
        const int barY = top + 14;
        Draw::text(s, QRectF(X0 + 4, top, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   circuit == 1 ? QStringLiteral("Vorrat 11") : QStringLiteral("Vorrat 12"), s.fonts->regular(11), Black);
        Draw::text(s, QRectF(X1 - 50, top, 50, 14), Qt::AlignRight | Qt::AlignVCenter, barText(bar) + QStringLiteral(" bar"),
                   s.fonts->bold(11), Black);
        const QRect frame(BarX, barY, BarW, BarH);
        p.fillRect(frame, White);
        // The fill is clamped to the 0-10 bar scale; for example 6 bar fills 60 % of BarW, and a
        // negative reading fills nothing.
        const int filled = int(std::lround(BarW * std::clamp(bar, 0.0, 10.0) / 10.0));
        airRect(p, QRect(BarX, barY, filled, BarH), Air::Supply, bar);
        p.setPen(QPen(Black, 1));
        p.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the 1 px outline inside the filled rectangle.
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        // The warning line across the bar; the lamp is on left of it.
        p.setPen(QPen(warn ? MarkOrange : Black, warn ? 3 : 2));
        p.drawLine(wx, barY - 2, wx, barY + BarH + 1);
        // The refill arrow and its caption appear only on the broken circuit's row, entering the
        // bar from its left end.
        if (s.extra(ArrowRefill) && circuit == broken) {
            // The compressor refills the reservoir, not the valve.
            Draw::text(s, QRectF(X0 + 56, top, 90, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("vom Kompressor"),
                       s.fonts->regular(11), dark(Air::Supply));
            Draw::arrow(s, QStringLiteral("vom Kompressor"), {P(X0 + 1, barY + BarH / 2.0), P(BarX - 1, barY + BarH / 2.0)},
                        dark(Air::Supply), Black);
        }
    }
    // Below both bars: SupplyTop + 16 + 52, centred under the warning line.
    const int labelY = SupplyTop + 16 + 2 * BarRow;
    const QRectF label(wx - 14, labelY, 28, 14);
    if (warn) {
        // Its frame ends close under the text: the lamp II mark sits right below.
        p.fillRect(label.adjusted(-2, -1.5, 2, 0.5), White);
        Draw::markRect(s, QStringLiteral("Marke 5,5"), label.adjusted(-2, -1.5, 2, 0.5), 2.0);
    }
    Draw::text(s, label, Qt::AlignCenter, QStringLiteral("5,5"), s.fonts->bold(11), warn ? MarkText : Black);
    if (s.extra(MarkSupplyDisplay))
        Draw::markRect(s, QStringLiteral("Marke Vorratsdruck"), QRectF(X0 - 1, SupplyTop + 15, X1 - X0 + 4, 2 * BarRow));
}

void drawLamps(const Scene &s)
{
    QPainter &p = *s.p;
    // One row under the 5,5 label: 118 + 16 + 52 + 31 = 217.
    const int y = SupplyTop + 16 + 2 * BarRow + 31;
    for (int circuit : {1, 2}) {
        const bool on = circuit == 1 ? s.content->lamp1 : s.content->lamp2;
        const P c(X0 + 14 + (circuit - 1) * 86, y);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        if (on) {
            p.setPen(QPen(LampOn, 2, Qt::SolidLine, Qt::RoundCap));
            // Eight short rays at 22.5 + 45k degrees, from radius 9.5 to 11.5, just outside the
            // lamp's 7 px radius, so a lit lamp reads as lit without colour.
            for (int k = 0; k < 8; ++k) {
                const double angle = qDegreesToRadians(22.5 + 45.0 * k);
                const P u(std::cos(angle), std::sin(angle));
                p.drawLine(c + u * 9.5, c + u * 11.5);
            }
        }
        p.setPen(QPen(Black, 1.2));
        p.setBrush(on ? LampOn : LampOff);
        p.drawEllipse(c, 7, 7);
        p.restore();
        Draw::text(s, QRectF(c.x() + 15, y - 7, 56, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   circuit == 1 ? QStringLiteral("Kreis I") : QStringLiteral("Kreis II"),
                   on ? s.fonts->bold(11) : s.fonts->regular(11), Black);
        // Only the broken circuit's lamp gets a mark, and only when the warning or the supply
        // display is marked.
        const bool marked = circuit == s.film->brokenCircuit && (s.extra(MarkWarning) || s.extra(MarkSupplyDisplay));
        if (marked)
            Draw::markRect(s, QStringLiteral("Marke Warnleuchte"), QRectF(c.x() - 14, y - 13.5, 76, 27), 8.0);
    }
}

// Pedal travel, with the travel a sound valve needs for 3 bar.
void drawPedalBar(const Scene &s)
{
    QPainter &p = *s.p;
    constexpr int NormalPercent = 30;
    const int pedal = s.row->pedal;
    Draw::text(s, QRectF(X0 + 4, PedalTop, 80, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pedalweg"),
               s.fonts->regular(11), Black);
    Draw::text(s, QRectF(X1 - 60, PedalTop, 60, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(pedal),
               s.fonts->bold(11), Black);
    const int px = X0 + 4, pw = X1 - X0 - 4, py = PedalTop + 18;
    p.fillRect(QRect(px, py, pw, 10), White);
    // The fill is pedal percent of the bar width, rounded; for example 45 % of pw.
    p.fillRect(QRect(px, py, int(std::lround(pw * pedal / 100.0)), 10), QColor(90, 90, 96));
    p.setPen(QPen(Black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(px, py, pw - 1, 9));
    // Integer arithmetic places the normal line at 30 % of pw, truncated.
    const int nx = px + pw * NormalPercent / 100;
    p.setPen(QPen(Black, 2));
    p.drawLine(nx, py - 3, nx, py + 12);
    Draw::text(s, QRectF(nx - 30, py + 13, 60, 14), Qt::AlignCenter, QStringLiteral("normal"), s.fonts->regular(11), Black);
    if (s.extra(MarkPedalBar)) {
        // cx is the end of the drawn fill; the excess label is right-aligned to it, so with pedal
        // 45 it reads "+15 %" ending where the fill ends.
        const int cx = px + int(std::lround(pw * pedal / 100.0));
        Draw::markRect(s, QStringLiteral("Marke Pedalweg"), QRectF(px - 3, py - 3.5, pw + 5, 16), 3.0);
        Draw::text(s, QRectF(nx + 32, py + 13, cx - nx - 32, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("+%1 %").arg(pedal - NormalPercent), s.fonts->bold(11), MarkText);
    }
}

// Open or closed, each seat; the row that changed since the previous frame
// is highlighted so the eye finds the step.
void drawStatusBox(const Scene &s)
{
    QPainter &p = *s.p;
    const FrameContent &c = *s.content;
    constexpr int RowH = 18;
    // Four 18 px rows plus 2 px padding above and below.
    const QRect box(X0 + 2, StatusTop, X1 - X0 - 2, 4 * RowH + 4);
    p.fillRect(box, White);
    struct State { const char *name; bool open; };
    const State states[] = {{"Einlass I", c.inlet1Open}, {"Auslass I", c.outlet1Open},
                            {"Einlass II", c.inlet2Open}, {"Auslass II", c.outlet2Open}};
    for (int i = 0; i < 4; ++i) {
        const int y = StatusTop + 2 + i * RowH;
        if (c.changed[i]) {
            p.fillRect(QRect(box.left() + 1, y, box.width() - 2, RowH), ChangedRow);
            p.fillRect(QRect(box.left() + 1, y, 4, RowH), MarkOrange);
        }
        Draw::text(s, QRectF(X0 + 10, y, 86, RowH), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(states[i].name),
                   s.fonts->regular(12), Black);
        const P centre(X0 + 110, y + RowH / 2.0);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // An open seat is a filled black dot, a closed one a white ring, so the two differ without
        // colour.
        if (states[i].open) {
            p.setPen(QPen(Black, 1));
            p.setBrush(Black);
            p.drawEllipse(centre, 5.5, 5.5);
        } else {
            p.setPen(QPen(Black, 2));
            p.setBrush(White);
            p.drawEllipse(centre, 4.5, 4.5);
        }
        p.restore();
        Draw::text(s, QRectF(X0 + 122, y, 60, RowH), Qt::AlignLeft | Qt::AlignVCenter,
                   states[i].open ? QStringLiteral("offen") : QStringLiteral("zu"),
                   states[i].open ? s.fonts->bold(12) : s.fonts->regular(12), Black);
    }
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    // Registered only for the edge check: the box takes part in no collision, its texts are
    // checked on their own.
    s.check->box(QStringLiteral("Zustandskasten"), box);
}

void drawLegend(const Scene &s)
{
    QPainter &p = *s.p;
    enum Kind { Supply, C1, C2, Vented, Leak, Warning };
    struct Key { const char *text; Kind kind; int x; int row; };
    // x is the offset from the panel's left edge and row the line, 15 px apart, giving three rows
    // of two keys.
    const Key keys[] = {{"Vorrat (11, 12)", Supply, 0, 0}, {"Kreis I (21)", C1, 100, 0},
                        {"Kreis II (22)", C2, 0, 1},       {"drucklos", Vented, 100, 1},
                        {"Warndruck 5,5 bar", Warning, 0, 2}, {"Leck", Leak, 130, 2}};
    for (const Key &k : keys) {
        const int kx = X0 + 4 + k.x;
        const int ky = LegendTop + k.row * 15;
        const QRect sw(kx, ky + 2, 16, 10);
        switch (k.kind) {
        // The swatches use a fixed 8 bar so their shade matches a well-filled line in the picture.
        case Supply: airRect(p, sw, Air::Supply, 8.0); break;
        case C1: airRect(p, sw, Air::Circuit1, 8.0); break;
        case C2: airRect(p, sw, Air::Circuit2, 8.0); break;
        case Vented: p.fillRect(sw, White); break;
        case Leak: p.fillRect(sw, LeakYellow); break;
        case Warning: p.fillRect(sw, White); break;
        }
        p.setPen(QPen(Black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(sw.adjusted(0, 0, -1, -1));
        // The warning key repeats the vertical line drawn across the supply bars.
        if (k.kind == Warning) {
            p.setPen(QPen(Black, 2));
            p.drawLine(sw.center().x(), sw.top() - 2, sw.center().x(), sw.bottom() + 2);
        }
        Draw::text(s, QRectF(kx + 20, ky, 110, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(k.text),
                   s.fonts->regular(11), Black);
    }
}

} // namespace

void InstrumentPanel::draw(const Scene &s)
{
    QPainter &p = *s.p;
    // The panel stops 28 px above the frame's bottom edge.
    const int bottom = s.film->height - 28;
    // The region reaches one pixel further left than the grey fill, taking in the separator line
    // drawn at X0 - 3, and ends 2 px above the fill's bottom.
    s.check->setRegion(QStringLiteral("Anzeigefeld"), QRectF(X0 - 3, 0, FrameTables::PictureWidth - X0 + 3, bottom - 2));
    p.fillRect(QRect(X0 - 2, 0, FrameTables::PictureWidth - X0 + 2, bottom), PanelGrey);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(X0 - 3, 0, X0 - 3, bottom - 1);
    // Drawn after setRegion, since each block reports to the check, which tests against the region
    // set here.
    drawGauges(s);
    drawSupply(s);
    drawLamps(s);
    drawPedalBar(s);
    drawStatusBox(s);
    drawLegend(s);
}
