/*
 * Drawing helpers shared by the picture regions. Each one paints on the Scene's painter and then
 * reports the area it covered, under a name, to the Scene's LayoutCheck, so the check tests the
 * same shapes that were drawn. Outlines for the check are built by stroked() with flat caps and
 * miter joins, matching the pens used. Render hints are changed inside save/restore; text() leaves
 * its font and pen set on the painter.
 */
#include "primitives.h"

#include "framestyle.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

using namespace FrameStyle;

namespace {

// Turns a centre line into the filled area that a pen of this width covers.
QPainterPath stroked(const QPainterPath &path, double width)
{
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::MiterJoin);
    return st.createStroke(path);
}

} // namespace

namespace Draw {

QRectF text(const Scene &s, const QRectF &rect, int flags, const QString &str, const QFont &font,
            const QColor &colour, int minimum)
{
    QPainter &p = *s.p;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, flags, str);
    // The reported box is the measured text extent inside rect, not rect itself.
    const QRectF box = QFontMetricsF(font).boundingRect(rect, flags, str);
    s.check->text(str, box, font.pixelSize(), minimum);
    return box;
}

void arrow(const Scene &s, const QString &name, QList<QPointF> points, const QColor &fillColour,
           const QColor &outline)
{
    // A single point has no direction, so nothing is drawn or reported.
    if (points.size() < 2)
        return;
    // Shift the arrow a little along its path from frame to frame.
    auto unit = [](QPointF v) { return v / std::hypot(v.x(), v.y()); };
    const QPointF u0 = unit(points[1] - points[0]);
    const QPointF u1 = unit(points.last() - points[points.size() - 2]);
    // Only the two ends slide along their own segments, by phase (-2, 0 or 2 px), so inner bends
    // stay put.
    points.first() += u0 * s.phase;
    points.last() += u1 * s.phase;
    const QPointF tip = points.last();
    const QPointF n(-u1.y(), u1.x());
    // The shaft stops 7 px short of the tip while the head reaches 9 px back, so the flat shaft
    // end lies under the head and does not poke past it.
    points.last() = tip - u1 * 7.0;
    QPainter &p = *s.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // A 6 px outline stroke with a 3.4 px fill stroke on top leaves a 1.3 px border on each side.
    p.setPen(QPen(outline, 6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF(points));
    p.setPen(QPen(fillColour, 3.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF(points));
    QPolygonF head;
    head << tip << tip - u1 * 9.0 + n * 5.5 << tip - u1 * 9.0 - n * 5.5;
    p.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(fillColour);
    p.drawPolygon(head);
    p.restore();

    QPainterPath line;
    line.addPolygon(QPolygonF(points));
    QPainterPath area = stroked(line, 6.0);
    QPainterPath headPath;
    headPath.addPolygon(head);
    headPath.closeSubpath();
    area.addPath(headPath);
    s.check->arrow(name, area);
    s.check->tip(name, headPath);
}

void leader(const Scene &s, const QString &str, QPoint textPos, bool rightAligned, QPointF target,
            const QList<QPointF> &via)
{
    QPainter &p = *s.p;
    const QFont font = s.fonts->regular(11);
    const int w = QFontMetrics(font).horizontalAdvance(str);
    // The box is 14 px tall, centred on textPos.y, and extends left of textPos when right-aligned.
    const QRect box = rightAligned ? QRect(textPos.x() - w, textPos.y() - 7, w, 14)
                                   : QRect(textPos.x(), textPos.y() - 7, w, 14);
    // On the pixel centre: a level leader stays one crisp pixel row.
    const QPointF start(rightAligned ? box.right() + 3 : box.left() - 3, textPos.y() + 0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF points;
    points << start << QPolygonF(via) << target;
    p.setPen(QPen(LeaderDark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
    p.setBrush(LeaderDark);
    p.drawEllipse(target, 2.0, 2.0);
    p.restore();
    QPainterPath line;
    line.addPolygon(points);
    QPainterPath area = stroked(line, 1.2);
    QPainterPath dot;
    dot.addEllipse(target, 2.0, 2.0);
    area.addPath(dot);
    s.check->leader(str, area);
    s.check->tip(str, dot);
    // The label background is cleared after the line is drawn, so any part of the leader under the
    // label is hidden.
    p.fillRect(box.adjusted(-1, 0, 1, 0), White);
    text(s, box, Qt::AlignLeft | Qt::AlignVCenter, str, font, Black);
}

void portBox(const Scene &s, const QString &str, QPoint centre)
{
    QPainter &p = *s.p;
    const QRect box(centre.x() - 11, centre.y() - 9, 23, 18);
    p.fillRect(box, White);
    p.setPen(QPen(Black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    // QRect's right and bottom edges are inclusive, and the 1 px outline paints them, so the
    // reported float box grows by one to cover those pixels.
    s.check->box(QStringLiteral("Anschluss ") + str, QRectF(box).adjusted(0, 0, 1, 1));
    text(s, box, Qt::AlignCenter, str, s.fonts->bold(13), Black);
}

void spring(QPainter &p, int x, int top, int bottom, int halfWidth, int turns)
{
    // Under 2 px there is no room for the zigzag, so nothing is drawn; spring reports nothing to
    // the layout check.
    if (bottom - top < 2)
        return;
    QPolygonF zig;
    zig << QPointF(x, top);
    const int n = turns * 2;
    for (int i = 0; i < n; ++i) {
        // Each of the 2*turns corners sits mid-slice and alternates sides; for example top 100,
        // bottom 140 and turns 2 give y = 105, 115, 125 and 135.
        const double y = top + (bottom - top) * (i + 0.5) / n;
        zig << QPointF(x + (i % 2 == 0 ? -halfWidth : halfWidth), y);
    }
    zig << QPointF(x, bottom);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(zig);
    p.restore();
}

void markEllipse(const Scene &s, const QString &name, const QRectF &r)
{
    QPainter &p = *s.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(MarkOrange, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    p.restore();
    QPainterPath path;
    path.addEllipse(r);
    // Only the stroked ring is reported, so what lies inside the ellipse does not count as
    // covered.
    s.check->mark(name, stroked(path, 2.5));
}

void markRect(const Scene &s, const QString &name, const QRectF &r, double radius)
{
    QPainter &p = *s.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(MarkOrange, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
    // The four sides as bands: the frame covers its edges, not what it encloses.
    const double h = 1.25;
    QPainterPath area;
    area.addRect(QRectF(r.left() - h, r.top() - h, r.width() + 2 * h, 2 * h));
    area.addRect(QRectF(r.left() - h, r.bottom() - h, r.width() + 2 * h, 2 * h));
    area.addRect(QRectF(r.left() - h, r.top() - h, 2 * h, r.height() + 2 * h));
    area.addRect(QRectF(r.right() - h, r.top() - h, 2 * h, r.height() + 2 * h));
    // Winding fill keeps the corners where two bands overlap filled instead of cancelling them.
    area.setFillRule(Qt::WindingFill);
    s.check->mark(name, area);
}

} // namespace Draw
