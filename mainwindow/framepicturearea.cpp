#include "framepicturearea.h"

#include "accessiblerole.h"

FramePictureArea::FramePictureArea(QWidget *window, const QRect &area)
    : QWidget(window)
{
    // Screen readers present the area as a picture rather than an empty panel.
    AccessibleRole::assign(staticMetaObject, QAccessible::Graphic);

    setObjectName(QStringLiteral("PictureArea"));
    setGeometry(area);
    // No background, no paint handler: the window's own pixels show through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    lower();
}

void FramePictureArea::describe(const QString &name, const QString &description)
{
    // Each setter sends its change to screen readers.
    setAccessibleName(name);
    setAccessibleDescription(description);
}
