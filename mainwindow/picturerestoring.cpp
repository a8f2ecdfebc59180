// The stored pictures have their rows scrambled; the constructor restores
// them once, in place, before the window first shows.

#include "mainwindow.h"

#include "descrambler.h"
#include "frametables.h"

void TForm1::DescramblePicture(QImage &picture, qint32 pictureNo)
{
    // In place: the store holds the only reference, so no picture is copied.
    Descrambler::descrambleInPlace(picture, pictureNo);
}

void TForm1::DescrambleFilm1Pictures()
{
    for (qint32 p = FrameTables::Film1FirstPicture; p <= FrameTables::Film1LastPicture; ++p)
        DescramblePicture(store_.picture(p), p);
}

void TForm1::DescrambleFilm2Pictures()
{
    for (qint32 p = FrameTables::Film2FirstPicture; p <= FrameTables::Film2LastPicture; ++p)
        DescramblePicture(store_.picture(p), p);
}
