#pragma once

#include <QApplication>

// The application object: sets the program-wide look (style, font, icon) and
// shows the error box. Failures inside event handlers are caught where the
// handler starts (handlerguard.h), not here.
class KalmoraApplication : public QApplication
{
    Q_OBJECT

public:
    KalmoraApplication(int &argc, char **argv);

    // The standard error box: the failure's own message, one OK button.
    static void showError(const QString &message);

    // For a start-up failure that carries no message of its own.
    static QString unknownErrorMessage();
};
