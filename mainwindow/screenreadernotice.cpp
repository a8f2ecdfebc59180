#include "screenreadernotice.h"

#include "accessiblerole.h"

ScreenReaderNotice::ScreenReaderNotice(QWidget *window)
    : QWidget(window)
{
    AccessibleRole::assign(staticMetaObject, QAccessible::Notification);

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
