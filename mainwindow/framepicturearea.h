#pragma once

#include <QWidget>

// The picture area as screen readers see it: an image object whose name and
// description say which frame is shown. The frames are drawn onto the main
// window itself, so this widget lies over the picture area without painting
// anything and lets the mouse through: the window looks and behaves as
// before, pixel for pixel.
class FramePictureArea : public QWidget
{
    Q_OBJECT

public:
    // Placed over area of window, beneath the window's other children.
    FramePictureArea(QWidget *window, const QRect &area);

    // Name and description for screen readers; both are announced to them
    // as changes of this object.
    void describe(const QString &name, const QString &description);
};
