#pragma once

#include <QWidget>

// A notification for screen readers, the one way Qt 6.4 has of telling them
// a short text that Orca speaks: Qt 6.4 has no announcement event, and its
// name and description change events carry no text, so Orca stays silent.
// Showing a notification object makes Orca read its name aloud. The widget
// has no size and paints nothing.
class ScreenReaderNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget *window);

    // Shows the notice anew with text as its name.
    void say(const QString &text);
};
