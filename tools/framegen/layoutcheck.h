#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <stdexcept>

// A frame that would not read on a projector: names the frame and the two
// things that collide (or the one that is too small).
class LayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Collects what a frame draws where, while it is drawn, and checks that a
// trainee can read it: text large enough, no text on text, nothing on a
// label or on an open seat, open seats wide enough to see.
class LayoutCheck
{
public:
    static constexpr int MinTextHeight = 11; // px, all text
    static constexpr int MinCaptionHeight = 14;

    // Tip: an arrow head or the dot that ends a leader. Needle: a gauge
    // needle. Obstacle: a drawn line or break that labels keep off.
    enum class Kind { Text, Leader, Arrow, Mark, Cloud, Gap, Tip, Needle, Obstacle };

    explicit LayoutCheck(QString frame);

    // A text box of the given font pixel size; `owner` names the leader that
    // belongs to it, which may touch its own text.
    void text(const QString &name, const QRectF &box, int pixelSize, int minimum = MinTextHeight)
    {
        addSized(Kind::Text, name, box, "%1 px high", pixelSize, minimum);
    }
    void leader(const QString &owner, const QPainterPath &area) { add(Kind::Leader, owner, area); }
    void arrow(const QString &name, const QPainterPath &area) { add(Kind::Arrow, name, area); }
    void mark(const QString &name, const QPainterPath &area) { add(Kind::Mark, name, area); }
    void cloud(const QString &name, const QPainterPath &area) { add(Kind::Cloud, name, area); }
    void tip(const QString &name, const QPainterPath &area) { add(Kind::Tip, name, area); }
    void needle(const QString &name, const QPainterPath &area) { add(Kind::Needle, name, area); }
    void obstacle(const QString &name, const QPainterPath &area) { add(Kind::Obstacle, name, area); }
    // A box whose whole border has to be in sight (it takes part in no
    // collision; its text is checked on its own).
    void box(const QString &name, const QRectF &area) { within(Kind::Mark, name, area); }

    // The picture region drawn next: text, marks, clouds and boxes have to
    // lie inside it, or they come out cut off at its edge.
    void setRegion(const QString &name, const QRectF &area);
    // An open gap that has to stay in sight; `opening` its width across the
    // flow, which has to reach `minimum`.
    void gap(const QString &name, const QRectF &area, int opening, int minimum)
    {
        addSized(Kind::Gap, name, area, "open by %1 px", opening, minimum);
    }

    // Throws LayoutError on the first rule broken.
    void verify() const;

    QString frame() const { return m_frame; }

private:
    struct Item {
        Kind kind;
        QString name;
        QPainterPath area;
    };
    void add(Kind kind, const QString &name, const QPainterPath &area);
    // A box whose size has to reach minimum; size says how the value
    // reads in the message ("%1 px high").
    void addSized(Kind kind, const QString &name, const QRectF &box, const char *size, int value, int minimum);
    [[noreturn]] void fail(const QString &what) const;

    void within(Kind kind, const QString &name, const QRectF &bounds);

    QString m_frame;
    QString m_regionName;
    QRectF m_region;
    QList<Item> m_items;
    QStringList m_problems; // size rules, reported by verify()
};
