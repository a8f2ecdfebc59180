#pragma once

#include "failurereporter.h"
#include "framenarrator.h"
#include "frametables.h"
#include "picturestore.h"

#include <QImage>
#include <QWidget>
#include <memory>

QT_BEGIN_NAMESPACE
class QTimer;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

// The message shown when a frame cannot be copied or drawn.
inline const QString ErrBitmapDisplay =
    QStringLiteral("Bitmap konnte nicht geladen oder angezeigt werden!");

// The main window: picture area on the left, film choice, speed and position
// sliders, close and info buttons on the right. Owns the play state and the
// 74 frame pictures.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // The stored pictures are the ones built into the program, or for tests
    // those of pictureSource (see PictureStore).
    explicit TForm1(QWidget *parent = nullptr, const QString &pictureSource = {});
    ~TForm1() override;

    // Play state.
    qint32 FrameNo = 0;
    qint32 FrameCount = 0;
    qint32 Playing = 0;
    qint32 FilmNo = 0;

    QTimer *const Timer1;

    // Film player. StartFilm and ShowFrame are virtual so that a test can
    // make a handler fail where a real failure would arise.
    virtual void StartFilm();
    void StepFrame();

    // Frame presentation.
    virtual void ShowFrame(qint32 n);
    void ShowFilm1Frame(qint32 n);
    void ShowFilm2Frame(qint32 n);

    // Restoring the stored pictures.
    void DescramblePicture(QImage &picture, qint32 pictureNo);
    void DescrambleFilm1Pictures();
    void DescrambleFilm2Pictures();

    PictureStore &Pictures() { return store_; }

    // The window keeps what is drawn on it, so a frame survives being covered.
    // Filling covers the whole client area, Label1 included.
    void fillClientArea(const QColor &color);
    void drawImageAt(const QPoint &topLeft, const QImage &image);
    const QImage &canvas() const { return canvas_; }

public slots:
    // The event handlers. Each runs its body in guardHandler, so a failure
    // is shown in an error box and does not cross Qt's event loop.
    void Timer1Timer();
    void TrackBarPosChange();
    void TrackBarSpeedChange();
    void RadioButton0Click();
    void RadioButton1Click();
    void BitBtn2Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void chooseFilm(const FrameTables::Film &film);
    void showFramePicture(qint32 pictureNo);
    void showBitmapErrorBox(const QString &message);
    void descrambleFilmPictures(const FrameTables::Film &film);
    void placeOnScreen();
    void checkFrame();

    std::unique_ptr<Ui::TForm1> ui;
    PictureStore store_;
    FrameNarrator narrator_;
    QImage canvas_;
    FailureReporter bitmapFailures_{[this](const QString &message) { showBitmapErrorBox(message); }};
    bool placedWithFrame_ = false;
    bool checkFrame_ = false;
    QSize placedFrameSize_;
};

// The one main window, set by the start-up.
extern TForm1 *Form1;
