#pragma once

#include <QSlider>

// A slider that answers a press anywhere in its rectangle, as a trackbar
// does. The style only answers on its drawn groove and handle, a thin band of
// a 25-pixel slider; a press beside them is taken as one at the same place
// along the slider on the groove, or on the handle where the press lies in
// the handle's column. Paging, its repeat while held, and dragging stay
// QSlider's own.
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

    // The handle as the style draws it, in the slider's coordinates.
    QRect handleRect() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPoint pressPoint(QPoint pos) const;
};
