/*
 * Turns an unmodified Return or Enter press on an enabled radio button, or on a push button that
 * is neither default nor autoDefault, into one animated click and swallows the press; every other
 * event passes on.
 */
#include "returnkeyfilter.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

bool ReturnKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so only that bit is ignored; Shift+Return or
    // Ctrl+Return pass through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->isEnabled())
        return false;
    if (const auto *push = qobject_cast<QPushButton *>(button)) {
        // A dialog's buttons take Return themselves.
        if (push->autoDefault() || push->isDefault())
            return false;
    } else if (!qobject_cast<QRadioButton *>(button)) {
        return false;
    }
    // Held down, the key clicks once, as Space does.
    if (!key->isAutoRepeat())
        button->animateClick();
    return true;
}
