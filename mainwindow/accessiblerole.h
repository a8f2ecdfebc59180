#pragma once

#include <QAccessible>
#include <QMetaObject>

// Qt shows a plain widget to screen readers as an empty panel; the widgets
// that stand for something else (a picture, a notification) say so here.
namespace AccessibleRole {

// Screen readers see every widget of widgetClass in role. Call it before
// such a widget is first shown to them, e.g. in its constructor; calling it
// again is harmless.
void assign(const QMetaObject &widgetClass, QAccessible::Role role);

} // namespace AccessibleRole
