#include "framepicturearea.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Screen readers present the area as a picture rather than an empty panel.
QAccessibleInterface *pictureInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(FramePictureArea::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

FramePictureArea::FramePictureArea(QWidget *window, const QRect &area)
    : QWidget(window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled)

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
