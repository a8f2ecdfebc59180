#include "screenreadernotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(ScreenReaderNotice::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget *window)
    : QWidget(window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled)

    setObjectName(QStringLiteral("ScreenReaderNotice"));
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ScreenReaderNotice::say(const QString &text)
{
    // Readers speak a notification when it starts showing, so it is hidden
    // first; the name is in place before it shows.
    hide();
    setAccessibleName(text);
    show();
}
