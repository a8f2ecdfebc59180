#include "layoutcheck.h"

namespace {

QString kindName(LayoutCheck::Kind k)
{
    switch (k) {
    case LayoutCheck::Kind::Text: return QStringLiteral("text");
    case LayoutCheck::Kind::Leader: return QStringLiteral("leader line");
    case LayoutCheck::Kind::Arrow: return QStringLiteral("arrow");
    case LayoutCheck::Kind::Mark: return QStringLiteral("mark");
    case LayoutCheck::Kind::Cloud: return QStringLiteral("cloud");
    case LayoutCheck::Kind::Gap: return QStringLiteral("gap");
    case LayoutCheck::Kind::Tip: return QStringLiteral("tip");
    case LayoutCheck::Kind::Needle: return QStringLiteral("needle");
    case LayoutCheck::Kind::Obstacle: return QStringLiteral("line");
    }
    return {};
}

// Which pairs must stay apart. Arrows may run through marks and over one
// another (a flow path is drawn in pieces); everything stays off text and
// off an open gap, leader lines stay off arrows, clouds and drawn lines, a
// mark stays off clouds and off the tip of an arrow or leader, and two
// marks stay apart so each still reads as its own frame.
bool mustNotTouch(LayoutCheck::Kind a, LayoutCheck::Kind b)
{
    using K = LayoutCheck::Kind;
    const auto either = [&](K x, K y) { return (a == x && b == y) || (a == y && b == x); };
    // An arrow's or leader's tip is part of it; a gap may hold its own tip.
    if (a == K::Tip || b == K::Tip)
        return either(K::Tip, K::Mark) || either(K::Tip, K::Text);
    if (a == K::Text || b == K::Text || a == K::Gap || b == K::Gap)
        return !(a == K::Gap && b == K::Gap) && !either(K::Gap, K::Obstacle) && !either(K::Gap, K::Needle);
    return either(K::Leader, K::Arrow) || either(K::Leader, K::Cloud) || either(K::Leader, K::Obstacle)
           || either(K::Mark, K::Cloud) || either(K::Mark, K::Mark);
}

} // namespace

LayoutCheck::LayoutCheck(QString frame) : m_frame(std::move(frame)) {}

void LayoutCheck::add(Kind kind, const QString &name, const QPainterPath &area)
{
    if (kind == Kind::Text || kind == Kind::Mark || kind == Kind::Cloud)
        within(kind, name, area.boundingRect());
    m_items.append({kind, name, area});
}

void LayoutCheck::setRegion(const QString &name, const QRectF &area)
{
    m_regionName = name;
    m_region = area;
}

void LayoutCheck::within(Kind kind, const QString &name, const QRectF &bounds)
{
    // Anti-aliased edges may spill half a pixel.
    if (m_region.isNull() || m_region.adjusted(-0.5, -0.5, 0.5, 0.5).contains(bounds))
        return;
    m_problems << QStringLiteral("%1 \"%2\" is cut off at the edge of the %3").arg(kindName(kind), name, m_regionName);
}

void LayoutCheck::addSized(Kind kind, const QString &name, const QRectF &box, const char *size, int value, int minimum)
{
    if (value < minimum)
        m_problems << QStringLiteral("%1 \"%2\" is %3, less than %4 px")
                          .arg(kindName(kind), name, QString::fromUtf8(size).arg(value), QString::number(minimum));
    QPainterPath area;
    area.addRect(box);
    add(kind, name, area);
}

void LayoutCheck::fail(const QString &what) const
{
    throw LayoutError((m_frame + QStringLiteral(": ") + what).toStdString());
}

void LayoutCheck::verify() const
{
    if (!m_problems.isEmpty())
        fail(m_problems.first());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        for (qsizetype j = i + 1; j < m_items.size(); ++j) {
            const Item &a = m_items[i], &b = m_items[j];
            if (!mustNotTouch(a.kind, b.kind))
                continue;
            // A label's own leader starts at its text.
            if (a.name == b.name && (a.kind == Kind::Leader || b.kind == Kind::Leader))
                continue;
            if (!a.area.intersects(b.area))
                continue;
            // Boxes that only share an edge do not cover each other.
            if (a.area.intersected(b.area).boundingRect().width() < 0.5
                || a.area.intersected(b.area).boundingRect().height() < 0.5)
                continue;
            const QRectF where = a.area.intersected(b.area).boundingRect();
            fail(QStringLiteral("%1 \"%2\" collides with %3 \"%4\" at (%5, %6)")
                     .arg(kindName(a.kind), a.name, kindName(b.kind), b.name)
                     .arg(where.center().x(), 0, 'f', 0)
                     .arg(where.center().y(), 0, 'f', 0));
        }
    }
}
