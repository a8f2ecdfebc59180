#include "accessiblerole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role> &roles()
{
    static QHash<QString, QAccessible::Role> byClass;
    return byClass;
}

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    const auto role = roles().constFind(className);
    if (role == roles().cend() || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), *role);
}

} // namespace

void AccessibleRole::assign(const QMetaObject &widgetClass, QAccessible::Role role)
{
    // Qt keeps factories as plain functions, so one factory serves every
    // class from the table.
    if (roles().isEmpty())
        QAccessible::installFactory(interfaceFor);
    roles().insert(QString::fromLatin1(widgetClass.className()), role);
}
