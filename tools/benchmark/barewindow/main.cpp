// The start-up floor: the main window's controls built from its own form by
// a plain QApplication, with no pictures, no style or font of our own and
// nothing of the viewer linked in. The benchmark starts it like the viewer
// and closes it the same way.

#include "ui_mainwindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    window.show();
    return QApplication::exec();
}
