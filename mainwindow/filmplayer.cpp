// The film player: choosing a film starts it, the timer steps it, the
// position slider stops it on a frame, the speed slider resumes it. The order
// of the steps matters: the sliders run their handlers inside setValue and
// setMaximum.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "handlerguard.h"

#include <QTimer>

void TForm1::RadioButton0Click()
{
    chooseFilm(FrameTables::Film1);
}

void TForm1::RadioButton1Click()
{
    chooseFilm(FrameTables::Film2);
}

void TForm1::chooseFilm(const FrameTables::Film &film)
{
    guardHandler(QStringLiteral("beim Starten des Films"), [this, &film] {
        // Both before the start, so a frame it draws belongs to the new film.
        FrameCount = film.frameCount;
        FilmNo = film.code;
        StartFilm();
    });
}

void TForm1::StartFilm()
{
    const FrameNarrator::FilmStart start(narrator_, FilmNo);
    fillClientArea(palette().color(QPalette::Window));
    ui->TrackBarSpeed->setEnabled(true);
    ui->TrackBarPos->setEnabled(true);
    // Lowering the maximum below the position moves the slider, which draws
    // that frame of the new film; so does moving it to 1.
    ui->TrackBarPos->setMaximum(FrameCount);
    ui->TrackBarPos->setValue(1);
    FrameNo = 1;
    // Last: the position handler above has cleared it.
    Playing = 1;
}

void TForm1::Timer1Timer()
{
    guardHandler(QStringLiteral("beim Abspielen des Films"), [this] {
        Timer1->setInterval(25 * ui->TrackBarSpeed->value());
        if (Playing == 1)
            StepFrame();
    });
}

void TForm1::StepFrame()
{
    // Frame 1 is the rest position, shown once when the film starts; the
    // loop runs 2 to FrameCount, then 2 again.
    if (FrameNo >= FrameCount)
        FrameNo = 1;
    FrameNo = FrameNo + 1;
    ShowFrame(FrameNo);
}

void TForm1::TrackBarPosChange()
{
    guardHandler(QStringLiteral("beim Anzeigen des gewählten Bildes"), [this] {
        Playing = 0;
        const FrameNarrator::SliderStep step(narrator_);
        ShowFrame(ui->TrackBarPos->value());
    });
}

void TForm1::TrackBarSpeedChange()
{
    // Only resumes: the new speed takes effect at the next tick, which sets
    // the timer from the slider. Restarting the timer here would let a
    // dragged slider hold the film still.
    guardHandler(QStringLiteral("beim Ändern der Geschwindigkeit"), [this] { Playing = 1; });
}
