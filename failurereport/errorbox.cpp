/*
 * Modal critical box, no parent window, titled with the application's display name.
 */
#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

void showErrorBox(const QString &message)
{
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), message);
}
