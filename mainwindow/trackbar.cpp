#include "trackbar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TrackBar::TrackBar(QWidget *parent)
    : QSlider(parent)
{
}

QRect TrackBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint target = pressPoint(pos);
    if (target == pos) {
        QSlider::mousePressEvent(event);
        return;
    }
    QMouseEvent moved(event->type(), QPointF(target), event->scenePosition() + QPointF(target - pos),
                      event->globalPosition() + QPointF(target - pos), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    QSlider::mousePressEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

// Where a press at pos acts: pos itself where the style hits something or pos
// lies outside; otherwise the point at the same place along the slider in the
// middle of the handle or of the groove.
QPoint TrackBar::pressPoint(QPoint pos) const
{
    if (!rect().contains(pos))
        return pos;
    QStyleOptionSlider option;
    initStyleOption(&option);
    if (style()->hitTestComplexControl(QStyle::CC_Slider, &option, pos, this) != QStyle::SC_None)
        return pos;

    const QRect handle = handleRect();
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    if (orientation() == Qt::Horizontal) {
        const bool onHandle = pos.x() >= handle.left() && pos.x() <= handle.right();
        return {pos.x(), (onHandle ? handle : groove).center().y()};
    }
    const bool onHandle = pos.y() >= handle.top() && pos.y() <= handle.bottom();
    return {(onHandle ? handle : groove).center().x(), pos.y()};
}
