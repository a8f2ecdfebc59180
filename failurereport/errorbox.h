#pragma once

#include <QString>

// The program's standard error box: the failure's message, one OK button,
// the program's name as title. Returns once the user has closed it.
void showErrorBox(const QString &message);
