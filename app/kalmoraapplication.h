#pragma once

#include <QApplication>

// The application object: sets the program-wide look (style, font, icon).
// Failures inside event handlers are caught where the handler starts
// (failurereport/handlerguard.h), not here.
class KalmoraApplication : public QApplication
{
    Q_OBJECT

public:
    KalmoraApplication(int &argc, char **argv);

    // For a start-up failure that carries no message of its own.
    static QString unknownErrorMessage();
};
