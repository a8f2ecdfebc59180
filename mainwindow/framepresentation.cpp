// Draws frame n of the chosen film at (10, 10). Nothing is cached between
// calls: every frame is copied from the store and drawn afresh.

#include "mainwindow.h"

#include <QMessageBox>
#include <stdexcept>

namespace {
const QPoint FramePosition(10, 10);
}

void TForm1::ShowFrame(qint32 n)
{
    // Any other code draws nothing.
    if (FilmNo == FrameTables::Film1.code)
        ShowFilm1Frame(n);
    else if (FilmNo == FrameTables::Film2.code)
        ShowFilm2Frame(n);
}

void TForm1::ShowFilm1Frame(qint32 n)
{
    showFramePicture(FrameTables::Film1.pictureNo(n));
}

void TForm1::ShowFilm2Frame(qint32 n)
{
    showFramePicture(FrameTables::Film2.pictureNo(n));
}

// pictureNo 0 means "not a frame of this film": an empty picture is drawn,
// which changes nothing on screen.
void TForm1::showFramePicture(qint32 pictureNo)
{
    QImage frame;
    try {
        if (pictureNo != 0) {
            frame = store_.picture(pictureNo);
            if (frame.isNull())
                throw std::runtime_error("empty picture");
        }
        drawImageAt(FramePosition, frame);
    } catch (...) {
        bitmapFailures_.report(ErrBitmapDisplay);
        return;
    }
    narrator_.frameDrawn(pictureNo);
}

void TForm1::showBitmapErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), message, QMessageBox::Ok, this);
    box.exec();
}
