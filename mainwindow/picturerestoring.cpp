// The stored pictures have their rows scrambled; the constructor restores
// them once, in place, before the window first shows.

#include "mainwindow.h"

#include "descrambler.h"

void TForm1::DescramblePicture(QImage &picture, qint32 pictureNo)
{
    // In place: the store holds the only reference, so no picture is copied.
    Descrambler::descrambleInPlace(picture, pictureNo);
}

void TForm1::DescrambleFilm1Pictures()
{
    descrambleFilmPictures(FrameTables::Film1);
}

void TForm1::DescrambleFilm2Pictures()
{
    descrambleFilmPictures(FrameTables::Film2);
}

void TForm1::descrambleFilmPictures(const FrameTables::Film &film)
{
    for (qint32 p = film.firstPicture; p <= film.lastPicture(); ++p)
        DescramblePicture(store_.picture(p), p);
}
