#pragma once

#include <QObject>

// Return and Enter press a focused push button and select a focused radio
// button, as Space does, the way desktop programs behave. Qt does this only
// for the buttons of dialogs (autoDefault), so the application object
// installs this filter for all its windows.
class ReturnKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
